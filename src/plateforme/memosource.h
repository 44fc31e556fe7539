#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QFrame>
#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace plateforme {

class AccesMemo;

// The source pane: an editable multi-line text whose contents, read and written, are 8-bit text with
// CR LF between lines. Typed characters go through the OEM round trip (nearest Latin-1 form), pasted ones
// keep what the 8-bit set holds; loaded text is never converted.
//
// The bytes are the pane's own storage: reading the whole text costs nothing, and a large text is shown
// without building a document, since only the lines on screen are laid out. Lines wrap at blanks on the
// screen only (a word wider than the pane breaks anywhere); there is no scroll bar, the view follows the
// caret. Offsets are byte offsets; a CR LF pair is one step for the caret and is never split.
class MemoSource : public QFrame {
    Q_OBJECT
public:
    static constexpr std::size_t Capacite = 16u * 1024u * 1024u;
    // Room left and right of the text inside the border, in pixels.
    static constexpr int Marge = 2;
    // Text lines at least this long keep their wrap points, so that finding a screen line deep inside one
    // does not wrap it again from its start (settable for the tests).
    static inline std::size_t SeuilCoupures = 64 * 1024;

    explicit MemoSource(QWidget* parent = nullptr);
    ~MemoSource() override;

    const std::string& Text() const noexcept { return m_octets; }
    // Replaces the whole text; lone CR or LF become CR LF. Echec("Text exceeds memo capacity") when the
    // text is longer than Capacite, the pane keeping what it had. The caret goes to the start and the
    // undo history is dropped.
    void SetText(std::string_view texte);
    // Appends a line by the append-line rule (after the text or after a new CR LF); it can be undone.
    void AjouteLigne(std::string_view ligne);
    // Grows by one every time the text changes; a caller can cache what it derives from Text().
    std::uint64_t Version() const noexcept { return m_version; }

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

    bool PeutAnnuler() const noexcept { return !m_annulations.empty(); }
    bool PeutRetablir() const noexcept { return !m_retablissements.empty(); }
    // The pane's context menu (Annuler, Rétablir, Couper, Copier, Coller, Supprimer, Sélectionner tout),
    // enabled as the pane stands; the caller owns it.
    QMenu* CreeMenuContextuel();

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
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class AccesMemo; // what assistive technologies read of the pane

    // How an edit may join the previous one in the undo history.
    enum class Genre { Autre, Frappe, EffaceArriere, EffaceAvant };
    struct Modification {
        std::size_t position;
        std::string retire;
        std::string ajoute;
        std::size_t ancreAvant;
        std::size_t curseurAvant;
        Genre genre;
    };

    static constexpr std::size_t Aucune = static_cast<std::size_t>(-1);

    // Text and lines.
    std::size_t NbLignes() const noexcept { return m_debuts.size(); }
    std::size_t LigneDe(std::size_t position) const noexcept;
    std::size_t FinLigne(std::size_t ligne) const noexcept;
    void ReconstruitLignes();
    std::size_t Cale(std::size_t position) const noexcept;
    void Remplace(std::size_t debut, std::size_t fin, std::string_view nouveaux, Genre genre);
    void Applique(std::size_t debut, std::size_t fin, std::string_view nouveaux);
    void InsereConverti(const QString& texte, bool tape, Genre genre);
    void Efface(std::size_t debut, std::size_t fin, Genre genre);
    std::size_t Precedent(std::size_t position) const noexcept;
    std::size_t Suivant(std::size_t position) const noexcept;
    std::size_t MotPrecedent(std::size_t position) const noexcept;
    std::size_t MotSuivant(std::size_t position) const noexcept;

    // Screen lines: each starts at an offset and ends where the wrap or its text line ends.
    void MetAJourPolice();
    double LargeurUtile() const;
    double Avance(unsigned char octet, double x) const noexcept;
    std::size_t Coupe(std::size_t debut, std::size_t fin) const;
    std::size_t FinVisuelle(std::size_t debut) const;
    std::size_t DebutVisuel(std::size_t position) const;
    const std::vector<std::size_t>* CoupuresDe(std::size_t ligne) const;
    void GardeCoupures(std::size_t debut, std::size_t fin, std::string_view nouveaux);
    std::size_t VisuelSuivant(std::size_t debut) const;
    std::size_t VisuelPrecedent(std::size_t debut) const;
    double XDe(std::size_t debut, std::size_t position) const;
    std::size_t PositionA(std::size_t debut, double x) const;
    std::size_t PositionDuPoint(QPoint point) const;
    QRect RectDe(std::size_t position, bool caractere) const;
    void DessineLigne(QPainter& p, std::size_t debut, std::size_t fin, std::size_t finLigne, int y) const;

    // Caret and view.
    void PlaceCurseur(std::size_t position, bool etend);
    bool Deplace(QKeyEvent* e);
    bool Commande(QKeyEvent* e);
    void AssureCurseurVisible();
    void Defile(int lignes);
    std::size_t HautMaximal() const;
    void RecaleHaut();
    void Touche();
    void CopieVers(QClipboard::Mode mode) const;

    std::string m_octets;
    std::vector<std::uint32_t> m_debuts{0}; // start of every text line
    std::size_t m_ancre = 0;
    std::size_t m_curseur = 0;
    std::size_t m_haut = 0; // first screen line shown
    double m_xVoulu = -1;   // column kept by up and down moves
    std::uint64_t m_version = 0;

    std::deque<Modification> m_annulations;
    std::vector<Modification> m_retablissements;
    std::size_t m_octetsAnnulation = 0;
    bool m_fusion = false;

    QFont m_police;
    std::array<double, 256> m_largeurs{};
    std::array<char16_t, 256> m_affiches{};
    double m_tabulation = 1;
    int m_hauteurLigne = 1;
    int m_ascendante = 0;

    QBasicTimer m_clignotement;
    QBasicTimer m_defilement;
    bool m_curseurAllume = true;
    bool m_selectionSouris = false;
    int m_roue = 0; // wheel turn not yet worth a notch
    QPoint m_pointSouris;
    mutable QRect m_rectCurseur;

    // The screen line starts of one long text line, valid for a text version, a width and a font; after an
    // edit inside that line only those before the edit are kept and the rest is found again when needed.
    struct Coupures {
        std::size_t debutLigne = Aucune;
        std::size_t finLigne = 0;
        std::uint64_t version = 0;
        double largeur = -1;
        std::uint64_t police = 0;
        bool complet = false;
        std::vector<std::size_t> debuts;
    };
    mutable Coupures m_coupures;
    std::uint64_t m_generationPolice = 0;
};

} // namespace plateforme
