// "Certificados" of the e-document manager: the inspection certificate of each selected note.
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

namespace trelm {

// All or nothing: one refused note blocks the whole selection, and a single warning lists the
// numbers of all the refused ones.
bool TF_eDoc::verificaSelecaoAutorizada(dataset::Query* selecionadas)
{
    if (!selecionadas || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        return false;
    }
    QStringList recusadas;
    // The check starts at the current record, so the caller must move to the first one or earlier
    // notes go unchecked. A negative recNo, such as -1, is raised to row 0.
    for (int i = std::max(selecionadas->recNo(), 0); i < selecionadas->recordCount(); ++i) {
        const QString situacao = selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString();
        if (situacao == QLatin1String("A"))
            continue;
        // Situation "D" or "P" passes only with an emission form other than 1: "D" with form 2 is
        // accepted, "D" with form 1 is refused.
        const bool contingencia = (situacao == QLatin1String("D") || situacao == QLatin1String("P"))
                                  && selecionadas->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() != 1;
        if (!contingencia)
            recusadas << selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    }
    if (recusadas.isEmpty())
        return true;
    ui::warning(QString::fromUtf8("Não é permitido a impressão dos Documentos da(s) nota(s) ") + recusadas.join(QLatin1Char(','))
                + QString::fromUtf8(" pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                                    "Emitidas em Contingência! "));
    return false;
}

void TF_eDoc::BtnCertificadosClick()
{
    dataset::Query* selecionadas = selecionarNFe();
    // Puts the cursor on the first note, from which the check below starts reading.
    selecionadas->first();
    if (!verificaSelecaoAutorizada(selecionadas))
        return;
    // The certificate window is a callable that may be unset; then the user is told it is
    // unavailable and nothing opens.
    const auto& certificado = edoc::Janelas_Edoc().certificadoInspecao;
    if (!certificado)
        return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloCertificadoInspecao));
    // Calls the certificate window once per note, passing its id, city and company name.
    for (selecionadas->first(); !selecionadas->eof(); selecionadas->next())
        certificado(this, selecionadas->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value(),
                    selecionadas->fieldByName(QStringLiteral("CIDADE")).asString(),
                    selecionadas->fieldByName(QStringLiteral("NOME_EMPRESA")).asString());
}

} // namespace trelm
