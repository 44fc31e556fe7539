// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/memo/memosource.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "noyau/echec.h"
#include "noyau/encodage.h"
#include "noyau/texte.h"
#include "plateforme/boites/garde.h"
#include "plateforme/memo/accesmemo.h"
#include "plateforme/memo/saisiememo.h"
#include "plateforme/texte/cp1252.h"

namespace plateforme {

// Control characters have no glyph: they show as the replacement mark rather than not at all.
char32_t MemoSource::Affiche(char32_t c) {
    return CaractereAffiche(c);
}

// Members are initialised in the order of their declaration in the class, so m_texte, m_historique
// and m_disposition exist before m_coupures takes its reference to the text. Moving m_coupures
// above m_texte would break that.
MemoSource::MemoSource(QWidget* parent, std::size_t seuilCoupures)
    : QFrame(parent), m_coupures(m_texte, MesureOctets({}, 1), 1, seuilCoupures) {
    // From here AvantRemplacement and ApresRemplacement can be called on this pane; the destructor
    // undoes the registration with Oublie.
    m_texte.Observe(this);
    m_coupures.FixeDisposition(&m_disposition);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    MetAJourPolice();
    // Accessibility factories are registered for the whole process, so the static initialiser runs
    // the call once, however many panes are made.
    static const bool accesInstalle = [] {
        QAccessible::installFactory(&AccesMemo::Fabrique);
        return true;
    }();
    (void)accesInstalle;
}

MemoSource::~MemoSource() {
    m_texte.Oublie(this);
}

// ---- Text and edits --------------------------------------------------------------------------------------

std::size_t MemoSource::SelLength() const noexcept {
    // The offsets are unsigned, so the smaller is taken from the larger: anchor 10 and caret 4
    // give 6, where 4 - 10 would wrap round.
    return m_ancre > m_curseur ? m_ancre - m_curseur : m_curseur - m_ancre;
}

std::string MemoSource::SelText() const {
    return Text().substr(SelStart(), SelLength());
}

void MemoSource::SetText(std::string_view texte) {
    // Filling comes first because it fails on a text that is too long: the caret, the view and the
    // undo history are then still those of the old text.
    m_texte.Remplit(texte);
    m_ancre = m_curseur = m_haut = 0;
    m_xVoulu = -1;
    m_historique.Vide();
    Touche();
    Q_EMIT TexteChange();
    Q_EMIT EtatChange();
}

void MemoSource::RemplaceTout(std::string_view texte, const QString& libelle) {
    const std::string normalise = noyau::NormaliseSauts(texte);
    // The selection is handed over before the next line resets it, since undo puts back the anchor
    // and caret stored with the step.
    m_historique.RemplaceTout(m_texte, normalise, libelle.toStdString(), {m_ancre, m_curseur});
    m_ancre = m_curseur = m_haut = 0;
    m_xVoulu = -1;
    Touche();
    Q_EMIT EtatChange();
}

QString MemoSource::LibelleAnnuler() const {
    const std::string_view l = m_historique.LibelleAnnulation();
    // A step without a name gets the plain menu word. A named one passes its size along with its
    // data because a string_view need not end in a null byte.
    return l.empty() ? QCoreApplication::translate("MemoSource", "&Annuler")
                     : QCoreApplication::translate("MemoSource", "&Annuler %1")
                           .arg(QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())));
}

QString MemoSource::LibelleRetablir() const {
    const std::string_view l = m_historique.LibelleRetablissement();
    return l.empty() ? QCoreApplication::translate("MemoSource", "&Rétablir")
                     : QCoreApplication::translate("MemoSource", "&Rétablir %1")
                           .arg(QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())));
}

void MemoSource::SetText(std::string_view texte, const noyau::PageCodes& page) {
    // Compared before m_page is overwritten, as the answer is needed only at the end, to decide
    // whether the font data must be rebuilt.
    const bool autre = !(page == m_page);
    const noyau::PageCodes ancienne = m_page;
    // The page and the UTF-8 flag change before the text is filled, so that slots run by SetText's
    // signals read the new bytes with the page they belong to.
    m_page = page;
    m_texte.FixeUtf8(page.EstUtf8());
    try {
        SetText(texte);
    } catch (...) {
        // A refused text leaves the old bytes in place, so their page and flag must come back with
        // them before the exception goes on to the caller.
        m_page = ancienne;
        m_texte.FixeUtf8(ancienne.EstUtf8());
        throw;
    }
    if (autre)
        MetAJourPolice();
}

QString MemoSource::Caracteres() const {
    return VersUnicode(Text(), m_page);
}

bool MemoSource::EtendPage(const std::vector<char32_t>& ajouts) {
    // UTF-8 has nothing left to grow into. The false returned here is also what ends the loop in
    // InsereConverti.
    if (m_page.EstUtf8())
        return false;
    OctetsUtilises utilises{};
    MarqueOctetsUtilises(utilises);
    // The owner's callback adds the bytes it holds outside the pane to those of the text and
    // history. It is optional, and calling an empty std::function would throw.
    if (m_retenus)
        m_retenus(utilises);
    // Beyond what a byte page holds the text goes to UTF-8, which holds every character.
    const Recodage r = PagePour(m_page, utilises, ajouts).value_or(VersUtf8(m_page));
    // The recoding is complete before PageChangee goes out, so a slot sees text, history and page
    // already in agreement.
    ChangePage(r);
    Q_EMIT PageChangee(r);
    return true;
}

void MemoSource::MarqueOctetsUtilises(OctetsUtilises& utilises) const noexcept {
    MarqueOctets(Text(), utilises);
    // The history counts too: a byte that survives only in an undo step must keep its character,
    // or undoing would bring back a different one.
    m_historique.MarqueOctets(utilises);
}

void MemoSource::ChangePage(const Recodage& recodage) {
    if (recodage.VersUtf8()) {
        if (!m_page.EstUtf8())
            PasseEnUtf8(recodage);
        return;
    }
    // An identity table would rewrite each byte as itself, so the text and history are left alone;
    // the page and the font data are still replaced below.
    if (!recodage.Identite()) {
        m_texte.Recode(recodage.table);
        m_historique.Recode(recodage.table);
    }
    m_page = recodage.page;
    MetAJourPolice();
    update();
}

// The text grows, each byte into its sequence: every offset held moves by what the bytes before it grew.
void MemoSource::PasseEnUtf8(const Recodage& recodage) {
    const std::array<std::string, 256> sequences = recodage.Sequences();
    const std::string& ancien = Text();
    std::string nouveau;
    // A first guess of one and a half times the old size; the string still grows by itself if the
    // sequences need more.
    nouveau.reserve(ancien.size() + ancien.size() / 2);
    for (const char o : ancien)
        nouveau += sequences[static_cast<unsigned char>(o)];
    // Checked before any member is touched, so the exception leaves text, offsets, history and
    // page as they were.
    if (nouveau.size() > m_texte.Capacite())
        throw noyau::Echec("Text exceeds memo capacity");
    // Pointers to the offsets are gathered so that they can be rewritten in place. m_marques must
    // not be resized while they are in use.
    std::vector<std::size_t*> offsets{&m_ancre, &m_curseur, &m_haut};
    for (std::size_t& m : m_marques)
        offsets.push_back(&m);
    // Aucune means no mark and is not a position, so it must not be shifted.
    if (m_marqueForte != Aucune)
        offsets.push_back(&m_marqueForte);
    // In ascending order, one pass over the old text serves all the offsets, instead of a count
    // from the start for each.
    std::sort(offsets.begin(), offsets.end(),
              [](const std::size_t* a, const std::size_t* b) { return *a < *b; });
    std::size_t i = 0;
    std::size_t decale = 0;
    // decale is the new length of the first i old bytes. In a three-byte text whose second byte
    // becomes two, offsets 1, 2 and 3 become 1, 3 and 4. An offset past the end keeps its distance
    // from it: 5 becomes 4 + 2 = 6.
    for (std::size_t* p : offsets) {
        for (; i < *p && i < ancien.size(); ++i)
            decale += sequences[static_cast<unsigned char>(ancien[i])].size();
        *p = decale + (*p > i ? *p - i : 0);
    }
    // ancien refers to the pane's own text, so the history must read it before Remplit replaces
    // the contents.
    m_historique.Transcode(ancien, sequences);
    m_texte.Remplit(nouveau);
    m_texte.FixeUtf8(true);
    m_page = recodage.page;
    MetAJourPolice();
    update();
}

void MemoSource::AjouteLigne(std::string_view ligne, const QString& libelle) {
    const std::string ajout = m_texte.AjoutDeLigne(ligne);
    const std::size_t fin = m_texte.Taille();
    // Both ends are compared with the old size, before the edit changes it. They are tested apart:
    // with the anchor at 3, the caret at the end 10 and 5 bytes added, the caret goes to 15 and
    // the selection spans 3 to 15.
    const bool ancreAuBout = m_ancre == fin;
    const bool curseurAuBout = m_curseur == fin;
    Modifie(fin, fin, ajout, Genre::Autre);
    // Named after the edit, because the name goes to the step Modifie has just recorded.
    if (!libelle.isEmpty())
        m_historique.Nomme(libelle.toStdString());
    // A caret at the end stays at the end, as an insertion point does.
    if (ancreAuBout)
        m_ancre = m_texte.Taille();
    if (curseurAuBout)
        m_curseur = m_texte.Taille();
    m_historique.Interrompt();
    Touche();
}

// An edit made by the user or by a command, with the selection it had, for the undo history.
void MemoSource::Modifie(std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre) {
    const std::uint64_t etat = Etat();
    m_historique.Modifie(m_texte, debut, fin, nouveaux, genre, {m_ancre, m_curseur});
    // Etat is compared with its value before the edit, so an edit that leaves it alone raises no
    // signal. Callers place the caret themselves once this returns.
    if (Etat() != etat)
        Q_EMIT EtatChange();
}

void MemoSource::AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view /*nouveaux*/) {
    // The old bytes are gone by the time ApresRemplacement reports the change, so they are copied
    // here, and only when an assistive technology is active, to spare the copy otherwise.
    m_remplacesAcces = QAccessible::isActive() ? Text().substr(debut, fin - debut) : std::string();
}

// The view keeps what it showed; the caret is the caller's.
void MemoSource::ApresRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) {
    // Signed, because an edit may shorten the text: replacing bytes 10 to 20 by 4 bytes gives -6,
    // and a view that began at 100 then begins at 94.
    const auto ecart = static_cast<std::int64_t>(nouveaux.size()) - static_cast<std::int64_t>(fin - debut);
    // Text inserted right at the top of the view shows there.
    if (m_haut > fin || (m_haut == fin && fin > debut))
        m_haut = static_cast<std::size_t>(static_cast<std::int64_t>(m_haut) + ecart);
    else if (m_haut > debut)
        m_haut = debut;
    // After this arithmetic m_haut may lie in the middle of a screen line, for instance when it
    // was set to debut, so it is adjusted before the repaint.
    RecaleHaut();
    update();
    Q_EMIT TexteChange();
    if (QAccessible::isActive()) {
        // Assistive technologies count QString units, not bytes. The bytes before debut are
        // untouched by the edit, so counting them afterwards still gives the right place.
        QAccessibleTextUpdateEvent changement(this, UnitesAvant(debut), VersUnicode(m_remplacesAcces, m_page),
                                              VersUnicode(nouveaux, m_page));
        QAccessible::updateAccessibility(&changement);
    }
}

void MemoSource::InsereConverti(const QString& texte, bool tape, Genre genre) {
    // A character the page lacks is kept: the page grows for it (a text that leaves Windows-1252 keeps
    // every character from then on), or it takes its nearest form when the page is full.
    std::vector<char32_t> manquants;
    std::vector<char32_t> ajouts;
    std::string octets = EnOctets(texte, tape, m_page, &manquants);
    // ajouts gathers the missing characters of every round, so a later page still holds those
    // found earlier. The loop ends at the latest in UTF-8, where EtendPage returns false and the
    // null pointer leaves manquants empty.
    while (!manquants.empty()) {
        ajouts.insert(ajouts.end(), manquants.begin(), manquants.end());
        manquants.clear();
        const bool etendue = EtendPage(ajouts);
        octets = EnOctets(texte, tape, m_page, etendue ? &manquants : nullptr);
    }
    // Read only after the loop, because a move to UTF-8 shifts the anchor and caret; a start taken
    // earlier could point to the wrong byte.
    const std::size_t debut = SelStart();
    Modifie(debut, debut + SelLength(), octets, genre);
    m_ancre = m_curseur = debut + octets.size();
    m_xVoulu = -1;
    Touche();
    AssureVisible(m_curseur);
    if (!ajouts.empty())
        Q_EMIT CaracteresAjoutes();
}

void MemoSource::Efface(std::size_t debut, std::size_t fin, Genre genre) {
    // An empty range, as when deleting the previous word at the start of the text, records no undo
    // step and sends no signal.
    if (debut >= fin)
        return;
    Modifie(debut, fin, {}, genre);
    m_ancre = m_curseur = debut;
    m_xVoulu = -1;
    Touche();
    AssureVisible(m_curseur);
}

// ---- Commands --------------------------------------------------------------------------------------------

void MemoSource::undo() {
    const auto avant = m_historique.Annule(m_texte);
    if (!avant)
        return;
    // Undo restores the whole selection the edit started from. These offsets belong to the text as
    // it was then, so they are set after Annule has put it back.
    m_ancre = avant->ancre;
    m_curseur = avant->curseur;
    m_xVoulu = -1;
    Touche();
    AssureVisible(m_curseur);
    Q_EMIT EtatChange();
}

void MemoSource::redo() {
    const auto apres = m_historique.Retablit(m_texte);
    if (!apres)
        return;
    // Redo yields a single position, so the selection is left empty there.
    m_ancre = m_curseur = *apres;
    m_xVoulu = -1;
    Touche();
    AssureVisible(m_curseur);
    Q_EMIT EtatChange();
}

void MemoSource::cut() {
    // The copy must come first, as the removal leaves no selection to read.
    copy();
    EffaceSelection();
}

void MemoSource::copy() const {
    CopieVers(QClipboard::Clipboard);
}

void MemoSource::paste() {
    const QString texte = QGuiApplication::clipboard()->text();
    // InsereConverti can throw when the text outgrows the capacity, and an exception must not
    // escape into Qt's event loop, so it runs inside Garde.
    if (!texte.isEmpty())
        Garde([&] { InsereConverti(texte, false, Genre::Autre); });
}

void MemoSource::selectAll() {
    // The caret goes to the end without a call to AssureVisible, so the view stays where the
    // reader was.
    m_ancre = 0;
    m_curseur = Text().size();
    m_historique.Interrompt();
    Touche();
}

void MemoSource::EffaceSelection() {
    Efface(SelStart(), SelStart() + SelLength(), Genre::Autre);
}

QMenu* MemoSource::CreeMenuContextuel() {
    auto* menu = new QMenu(this);
    const bool selection = SelLength() > 0;
    const auto ajoute = [&](const QString& texte, QKeySequence::StandardKey cle, bool actif, auto action) {
        QAction* a = menu->addAction(texte);
        // QKeySequence::UnknownKey gives an empty shortcut; the entry that uses it shows its key
        // through the text after the tab instead.
        a->setShortcut(cle);
        // Confines the shortcut to the menu itself, so that it does not compete with Commande,
        // which handles the same key sequences in the pane.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(actif);
        Connecte(a, &QAction::triggered, this, action);
    };
    ajoute(LibelleAnnuler(), QKeySequence::Undo, PeutAnnuler(), [this] { undo(); });
    ajoute(LibelleRetablir(), QKeySequence::Redo, PeutRetablir(), [this] { redo(); });
    menu->addSeparator();
    ajoute(QCoreApplication::translate("MemoSource", "Co&uper"), QKeySequence::Cut, selection,
           [this] { cut(); });
    ajoute(QCoreApplication::translate("MemoSource", "&Copier"), QKeySequence::Copy, selection,
           [this] { copy(); });
    // The clipboard may offer no data at all, hence the null test below. As with the other
    // entries, the state is that of the moment the menu is built.
    const QMimeData* presse = QGuiApplication::clipboard()->mimeData();
    ajoute(QCoreApplication::translate("MemoSource", "C&oller"), QKeySequence::Paste,
           presse != nullptr && presse->hasText(), [this] { paste(); });
    // Qt names the Delete key "Del"; a French keyboard says "Suppr".
    ajoute(QCoreApplication::translate("MemoSource", "&Supprimer\tSuppr"), QKeySequence::UnknownKey,
           selection, [this] { EffaceSelection(); });
    menu->addSeparator();
    ajoute(QCoreApplication::translate("MemoSource", "Sélectionner &tout"), QKeySequence::SelectAll,
           !Text().empty(), [this] { selectAll(); });
    return menu;
}

// Clipboard, undo, select-all and deleting a word: true when the key was one of them.
bool MemoSource::Commande(QKeyEvent* e) {
    // The two word deletions, at the end of this chain, remove the selection if there is one.
    // Otherwise the word boundary is moved onto a whole character, so that a character is never
    // cut in two.
    if (e->matches(QKeySequence::Undo))
        undo();
    else if (e->matches(QKeySequence::Redo) || EstRetablirY(e))
        redo();
    else if (e->matches(QKeySequence::Cut))
        cut();
    else if (e->matches(QKeySequence::Copy))
        copy();
    else if (e->matches(QKeySequence::Paste))
        paste();
    else if (e->matches(QKeySequence::SelectAll))
        selectAll();
    else if (e->matches(QKeySequence::DeleteStartOfWord))
        SelLength() > 0 ? EffaceSelection()
                        : Efface(Ecran().CaleSurCaractere(m_texte.MotPrecedent(m_curseur)), m_curseur,
                                 Genre::EffaceArriere);
    else if (e->matches(QKeySequence::DeleteEndOfWord))
        SelLength() > 0
            ? EffaceSelection()
            : Efface(m_curseur, Ecran().CaleSurCaractere(m_texte.MotSuivant(m_curseur)), Genre::EffaceAvant);
    else
        return false;
    // True even when the command found nothing to do, such as an undo with no step left: the key
    // still counts as handled.
    return true;
}

// A caret move key: where it goes, or how many screen lines up (< 0) or down (> 0) it moves; nothing when
// the key is no move.
std::optional<MemoSource::Mouvement> MemoSource::LitMouvement(QKeyEvent* e) const {
    using K = QKeySequence;
    Mouvement m{m_curseur};
    // Tests the plain key, then its Shift form, and leaves the answer in m.etend. As || stops at
    // the first match, a pair tested later cannot overwrite the value.
    const auto est = [e, &m](K::StandardKey deplace, K::StandardKey etend) {
        if (e->matches(deplace)) {
            m.etend = false;
            return true;
        }
        m.etend = e->matches(etend);
        return m.etend;
    };
    const bool selection = SelLength() > 0;
    // Right and Left go the way the line reads: backwards in the text of a right-to-left line.
    const bool inverse = Ecran().DroiteAGauche(m_curseur);
    // est does not tell which of the two directions matched, so it is worked out here. In a
    // right-to-left line Right gives droite and inverse both true, hence Precedent. Without Shift
    // a selection from 4 to 9 collapses to one of its ends instead of stepping from the caret.
    const bool droite = e->matches(K::MoveToNextChar) || e->matches(K::SelectNextChar);
    if (est(K::MoveToNextChar, K::SelectNextChar) || est(K::MoveToPreviousChar, K::SelectPreviousChar))
        m.cible = droite != inverse
                      ? (!m.etend && selection ? SelStart() + SelLength() : Ecran().Suivant(m_curseur))
                      : (!m.etend && selection ? SelStart() : Ecran().Precedent(m_curseur));
    else if (est(K::MoveToNextWord, K::SelectNextWord))
        m.cible = Ecran().CaleSurCaractere(m_texte.MotSuivant(m_curseur));
    else if (est(K::MoveToPreviousWord, K::SelectPreviousWord))
        m.cible = Ecran().CaleSurCaractere(m_texte.MotPrecedent(m_curseur));
    else if (est(K::MoveToStartOfLine, K::SelectStartOfLine))
        m.cible = Ecran().DebutVisuel(m_curseur);
    else if (est(K::MoveToEndOfLine, K::SelectEndOfLine))
        m.cible = Ecran().DerniereSur(Ecran().DebutVisuel(m_curseur));
    else if (est(K::MoveToStartOfDocument, K::SelectStartOfDocument))
        m.cible = 0;
    else if (est(K::MoveToEndOfDocument, K::SelectEndOfDocument))
        m.cible = Text().size();
    else if (est(K::MoveToNextLine, K::SelectNextLine))
        m.lignes = 1;
    else if (est(K::MoveToPreviousLine, K::SelectPreviousLine))
        m.lignes = -1;
    else if (est(K::MoveToNextPage, K::SelectNextPage))
        m = {m_curseur, NbLignesVisibles(), true, m.etend};
    else if (est(K::MoveToPreviousPage, K::SelectPreviousPage))
        m = {m_curseur, -NbLignesVisibles(), true, m.etend};
    else
        return std::nullopt;
    return m;
}

// Caret moves, with Shift extending the selection: true when the key was one.
bool MemoSource::Deplace(QKeyEvent* e) {
    const std::optional<Mouvement> m = LitMouvement(e);
    if (!m)
        return false;
    // Zero means that cible holds the destination. Page moves never give zero, because
    // NbLignesVisibles is at least one.
    if (m->lignes == 0) {
        // Any move that is not by lines forgets the kept column, so the next Up or Down starts
        // from where the caret then is.
        m_xVoulu = -1;
        PlaceCurseur(m->cible, m->etend);
    } else {
        DeplaceDeLignes(*m);
    }
    return true;
}

// Up and down keep the column the caret had before the first of them.
void MemoSource::DeplaceDeLignes(const Mouvement& m) {
    const bool selection = SelLength() > 0;
    std::size_t debut = Ecran().DebutVisuel(m_curseur);
    const double x = m_xVoulu >= 0 ? m_xVoulu : Ecran().XDe(debut, m_curseur);
    int bouge = 0;
    // Stops at the first or last screen line: a page of 20 lines with only 7 left below moves 7.
    for (int k = 0; k < std::abs(m.lignes); ++k) {
        const std::size_t s = m.lignes > 0 ? Ecran().VisuelSuivant(debut) : Ecran().VisuelPrecedent(debut);
        if (s == Aucune)
            break;
        debut = s;
        ++bouge;
    }
    // The view scrolls by the lines really crossed, not by those asked for, so it keeps step with
    // the caret near the ends of the text.
    if (m.page)
        Defile(m.lignes > 0 ? bouge : -bouge);
    // With no line to go to, a move without Shift still drops the selection where the caret
    // stands, while one with Shift changes nothing.
    if (bouge > 0)
        PlaceCurseur(Ecran().PositionA(debut, x), m.etend);
    else if (!m.etend && selection)
        PlaceCurseur(m_curseur, false);
    m_xVoulu = x;
}

} // namespace plateforme
