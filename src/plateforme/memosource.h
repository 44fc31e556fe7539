#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string>
#include <string_view>

namespace plateforme {

// The source pane: an editable multi-line text whose contents, read and written, are 8-bit text with
// CR LF between lines. Typed characters go through the OEM round trip (nearest Latin-1 form), pasted ones
// keep what the 8-bit set holds; loaded text is never converted.
class MemoSource : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr std::size_t Capacite = 16u * 1024u * 1024u;

    explicit MemoSource(QWidget* parent = nullptr);

    // The whole text, from a byte copy refreshed only when the document has changed.
    const std::string& Text() const;
    // Replaces the whole text; lone CR or LF become CR LF. Echec("Text exceeds memo capacity") when the
    // text is longer than Capacite, the pane keeping what it had.
    void SetText(std::string_view texte);
    // Appends a line by the append-line rule (after the text or after a new CR LF).
    void AjouteLigne(std::string_view ligne);
    // Grows by one every time the document changes; a caller can cache what it derives from Text().
    std::uint64_t Version() const noexcept { return m_version; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void InsereConverti(const QString& texte, bool tape);
    void VerifieCapacite(std::size_t ajoutes) const;
    void ChangementDocument(int position, int retires, int ajoutes);
    bool MetAJourOctets(int position, int retires, int ajoutes);
    void ReconstruitOctets() const;

    mutable std::string m_octets;
    mutable bool m_octetsAJour = true;
    // U+2028 is two bytes for one character; while the document holds one, the byte copy is rebuilt whole.
    mutable bool m_separateurLigne = false;
    bool m_chargement = false;
    std::uint64_t m_version = 0;
};

} // namespace plateforme
