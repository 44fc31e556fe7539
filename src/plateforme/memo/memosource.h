// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QFrame>
#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "noyau/pagecodes.h"
#include "plateforme/memo/coupuresmemo.h"
#include "plateforme/memo/historiquememo.h"
#include "plateforme/memo/textememo.h"
#include "plateforme/texte/recodage.h"

class QMenu;

namespace plateforme {

// The source pane: an editable multi-line text whose contents, read and written, are bytes of a page
// (Windows-1252, or a page made for the text, see noyau::PageCodes) with CR LF between lines. In a
// Windows-1252 text typed characters go through the OEM round trip (nearest Latin-1 form) and pasted ones
// keep what the 8-bit set holds, a character with no nearest form being kept; in a text of a page made for
// it every character is kept. A character kept that the page lacks makes the page grow (PageChangee);
// loaded text is never converted.
//
// The pane is a thin widget over its text (TexteMemo), its undo history (HistoriqueMemo) and its screen
// lines (CoupuresMemo): reading the whole text costs nothing, and a large text is shown without building a
// document, since only the lines on screen are laid out. Lines wrap at blanks on the screen only (a word
// wider than the pane breaks anywhere); lines of right-to-left, shaped or combining text are laid out by
// Qt's text engine (DispositionMemo) and wrap by the Unicode rules. There is no scroll bar, the view
// follows the caret. Offsets are byte offsets; a CR LF pair is one step for the caret and is never split,
// and the caret steps over whole characters as readers see them.
class MemoSource : public QFrame, private TexteMemo::Temoin {
    Q_OBJECT
public:
    static constexpr std::size_t Capacite = TexteMemo::CapaciteParDefaut;
    // Room left and right of the text inside the border, in pixels.
    static constexpr int Marge = 2;

    // Text lines at least seuilCoupures bytes long keep their wrap points between edits.
    explicit MemoSource(QWidget* parent = nullptr, std::size_t seuilCoupures = CoupuresMemo::SeuilParDefaut);
    ~MemoSource() override;

    const std::string& Text() const noexcept { return m_texte.Octets(); }
    const TexteMemo& Modele() const noexcept { return m_texte; }
    // Replaces the whole text; lone CR or LF become CR LF. Echec("Text exceeds memo capacity") when the
    // text is longer than Capacite, the pane keeping what it had. The caret goes to the start and the
    // undo history is dropped.
    void SetText(std::string_view texte);
    // Replaces the whole text as one step of the undo history, named by libelle ("le mélange"), for the
    // context menu. Lone CR or LF become CR LF; the same Echec as SetText. The caret goes to the start.
    void RemplaceTout(std::string_view texte, const QString& libelle);
    // Appends a line by the append-line rule (after the text or after a new CR LF); it can be undone, as a
    // step named libelle when one is given.
    void AjouteLigne(std::string_view ligne, const QString& libelle = QString());
    // The same in another page.
    void SetText(std::string_view texte, const noyau::PageCodes& page);
    const noyau::PageCodes& Page() const noexcept { return m_page; }
    // The bytes 128-255 that the owner holds outside the pane in the pane's page (words taken from it):
    // when the page grows they keep their characters, and PageChangee tells the owner their new bytes.
    void FixeOctetsRetenus(std::function<void(OctetsUtilises&)> retenus) { m_retenus = std::move(retenus); }
    // The whole text as characters.
    QString Caracteres() const;
    // The bytes 128-255 that the text and its undo history use.
    void MarqueOctetsUtilises(OctetsUtilises& utilises) const noexcept;
    // Moves the text and its undo history to recodage's page (made with the bytes MarqueOctetsUtilises
    // gives marked): every character stays itself, the history stays whole. No signal: the caller recodes
    // what it holds in the same page.
    void ChangePage(const Recodage& recodage);
    // Grows by one every time the text's bytes change, a change of page included, and never comes back: a
    // caller can cache what it derives from Text(). Not Etat(), which undo brings back and a change of page
    // keeps while the bytes change.
    std::uint64_t Version() const noexcept { return m_texte.Version(); }

    // The selection: the anchor stays where it began, the caret moves.
    std::size_t SelStart() const noexcept { return std::min(m_ancre, m_curseur); }
    std::size_t SelLength() const noexcept;
    std::size_t Curseur() const noexcept { return m_curseur; }
    std::string SelText() const;
    // Clamped to the text; an offset inside a CR LF pair goes before it. Scrolls the caret into view.
    void SetSelection(std::size_t ancre, std::size_t curseur);

    // The lines on screen from the top, as bytes, with the one cut by the bottom edge if any.
    std::vector<std::string> LignesAffichees() const;
    // How many lines the pane shows whole (at least one).
    int NbLignesVisibles() const;
    // Where an offset shows in the pane: one pixel wide for the caret, else as wide as its character. Empty
    // when its screen line is out of view.
    QRect RectDe(std::size_t position, bool caractere) const;
    // The offset nearest to a point of the pane.
    std::size_t PositionDuPoint(QPoint point) const;
    // Scrolls an offset's screen line into view, the caret and the selection staying.
    void MontrePosition(std::size_t position);

    bool PeutAnnuler() const noexcept { return m_historique.PeutAnnuler(); }
    bool PeutRetablir() const noexcept { return m_historique.PeutRetablir(); }
    // "Annuler le mélange", "Rétablir …", or the plain word when the step is an edit.
    QString LibelleAnnuler() const;
    QString LibelleRetablir() const;
    // Names the text as it stands; undo and redo back to a text give its value again (see HistoriqueMemo),
    // so that a saved text is recognised. Not Version(), which never repeats and so never finds it again.
    std::uint64_t Etat() const noexcept { return m_historique.Etat(); }
    // The ranks of the steps undo and redo would take (RangSuivant), 0 for none.
    std::uint64_t RangAnnulation() const noexcept { return m_historique.RangAnnulation(); }
    std::uint64_t RangRetablissement() const noexcept { return m_historique.RangRetablissement(); }
    std::vector<std::uint64_t> Etats() const { return m_historique.Etats(); }
    // The pane's context menu (Annuler, Rétablir, Couper, Copier, Coller, Supprimer, Sélectionner tout),
    // enabled as the pane stands; the caller owns it.
    QMenu* CreeMenuContextuel();

    // Characters drawn on a soft background, under the selection: offsets, ascending; forte, one more in a
    // stronger tint (Aucune for none). Offsets past the text are not drawn. Only the lines on screen read
    // them, so a new set costs its copy.
    void FixeMarques(std::vector<std::size_t> marques, std::size_t forte);
    const std::vector<std::size_t>& Marques() const noexcept { return m_marques; }
    std::size_t MarqueForte() const noexcept { return m_marqueForte; }
    // The tints, for the palette's base colour: readable under the text in light and dark palettes alike.
    static QColor TeinteMarque(const QColor& base, bool forte);
    // Text lines laid out by Qt's text engine so far (right-to-left, shaped and other such lines).
    std::uint64_t NbMisesEnPage() const noexcept { return m_disposition.NbMisesEnPage(); }
    // The line under a mark and the frame of the current one: a contrast of 3:1 at least with base.
    static QColor TraitMarque(const QColor& base, bool forte);
    static double Contraste(const QColor& a, const QColor& b);

Q_SIGNALS:
    // The text changed, by an edit, undo, redo or SetText.
    void TexteChange();
    // Etat() changed: an edit, undo, redo or SetText is over, the undo history included.
    void EtatChange();
    // The context menu about to open, for the owner to add its entries.
    void MenuContextuelPret(QMenu* menu);
    // The page grew for a character it lacked: the text and its undo history are already recoded; the
    // character is not in yet.
    void PageChangee(const plateforme::Recodage& recodage);
    // The text that made the page grow is in.
    void CaracteresAjoutes();

public Q_SLOTS:
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();
    void selectAll();
    // Removes the selection ("Supprimer" of the context menu).
    void EffaceSelection();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery requete) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    using Genre = HistoriqueMemo::Genre;
    static constexpr std::size_t Aucune = TexteMemo::Aucune;
    static constexpr int MargeHaut = 1; // above the first line

    void AvantRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) override;
    void ApresRemplacement(std::size_t debut, std::size_t fin, std::string_view nouveaux) override;

    // Edits, kept in the undo history.
    void Modifie(std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre);
    void InsereConverti(const QString& texte, bool tape, Genre genre);
    // A page that also holds these characters, the text recoded into it; false when it cannot hold them.
    bool EtendPage(const std::vector<char32_t>& ajouts);
    void PasseEnUtf8(const Recodage& recodage);
    static char32_t Affiche(char32_t c);
    void Efface(std::size_t debut, std::size_t fin, Genre genre);

    // Screen lines, for the pane's present width.
    const CoupuresMemo& Ecran() const;
    void MetAJourPolice();
    double LargeurUtile() const;
    void DessineLigne(QPainter& p, std::size_t debut, std::size_t fin, std::size_t finLigne, int y) const;
    void DessineMarques(QPainter& p, std::size_t debut, std::size_t fin, int y) const;

    // Caret and view.
    void PlaceCurseur(std::size_t position, bool etend);
    struct Mouvement {
        std::size_t cible;  // where the caret goes, when lignes is 0
        int lignes = 0;     // screen lines up (< 0) or down (> 0)
        bool page = false;  // a page up or down: the view scrolls with the caret
        bool etend = false; // Shift: the selection follows
    };
    std::optional<Mouvement> LitMouvement(QKeyEvent* e) const;
    bool Deplace(QKeyEvent* e);
    void DeplaceDeLignes(const Mouvement& m);
    bool Commande(QKeyEvent* e);
    void AssureVisible(std::size_t position);
    void Defile(int lignes);
    std::size_t HautMaximal() const;
    void RecaleHaut();
    void Touche();
    // The QString offset of a byte offset, for assistive technologies and input methods.
    int UnitesAvant(std::size_t position) const;
    void CopieVers(QClipboard::Mode mode) const;

    TexteMemo m_texte;
    HistoriqueMemo m_historique;
    DispositionMemo m_disposition{m_texte};
    mutable CoupuresMemo m_coupures;
    std::size_t m_ancre = 0;
    std::size_t m_curseur = 0;
    std::size_t m_haut = 0;       // first screen line shown
    double m_xVoulu = -1;         // column kept by up and down moves
    std::string m_remplacesAcces; // the bytes an edit replaces, for assistive technologies

    QFont m_police;
    noyau::PageCodes m_page;
    std::function<void(OctetsUtilises&)> m_retenus;
    std::array<char32_t, 256> m_affiches{};
    int m_hauteurLigne = 1;
    int m_ascendante = 0;

    QBasicTimer m_clignotement;
    QBasicTimer m_defilement;
    bool m_curseurAllume = true;
    bool m_selectionSouris = false;
    int m_roue = 0; // wheel turn not yet worth a notch
    QPoint m_pointSouris;
    mutable QRect m_rectCurseur;
    std::vector<std::size_t> m_marques;
    std::size_t m_marqueForte = Aucune;
};

} // namespace plateforme
