#pragma once

// The entry to a note's XML.

#include "nfe/model/nota_fiscal.h"

#include <QCoreApplication>
#include <QHash>

class TNFeSerializer
{
public:
    /// Loads "NT2016-001.csv" when `pasta` has it.
    explicit TNFeSerializer(const QString& pasta = QCoreApplication::applicationDirPath());

    /// Reads a note of layout 2.00, 3.10 or 4.00, bare or inside any envelope, and gives it a key if it has none.
    /// Answers **true on failure**, with the text in `erro`; what was read until then stays in the note.
    /// Throws only when the key has to be computed and cannot be (`GeraChave`).
    static bool XMLToNota(const QString& xml, TNotaFiscalEletronica& nota, QString& erro);

    /// Writes the note in its layout (4.00, 3.10 or 2.00) as the text of its `NFe` element, unsigned. Answers **true on
    /// success**; on failure `xml` is empty and `erro` holds the reason. `agora` is the time of writing (the clock's
    /// when invalid). The note changes as `EscritorNFe` says.
    bool NotaToXML(TNotaFiscalEletronica& nota, QString& xml, QString& erro, const QDateTime& agora = {}) const;

    /// The taxable unit that technical note 2016.001 prescribes for each NCM.
    const QHash<QString, QString>& NT2016001() const { return m_nt2016001; }

private:
    void CarregaTabelaNT2016(const QString& arquivo);

    QHash<QString, QString> m_nt2016001;
};

/// `TNFeSerializer::XMLToNota`: **true on failure**.
bool XMLToNotaFiscal(const QString& xml, TNotaFiscalEletronica& nota, QString& erro);
