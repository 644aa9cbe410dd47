#pragma once
// The manifest's (MDF-e) TX2 text for the e-document manager: the main group and the fourteen
// groups of one manifest, the documents nested in their unloading municipality, and the copy kept
// on the manifest.

#include <QString>
#include <QStringList>

#include <functional>

namespace trelm::edoc {

// One manifest being sent.
struct TMDFe {
    double id_mdfe = 0;
    QStringList MDFe;  // its TX2 lines
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

// The technical notes in force for the manifest (1 in force, 0 not).
struct NotasTecnicasMDFe {
    int nt2021001 = 0;
    int nt2021002 = 0;
    int nt2022001 = 0;
};

// Builds the manifest's text into `mdfe.MDFe` with the batch number `lote`, sets its access key
// and stores the text on the manifest. `notas` is asked afresh for each group that depends on a
// technical note. With the technical responsible's hash switched on, the hash is taken over the
// company's CSRT (installation setting) and this manifest's own key; without a CSRT the manifest
// is refused. A manifest without key raises "Atenção! A Chave de acesso não foi gerada
// corretamente!".
void gerarTX2MDFe(TMDFe& mdfe, qint64 lote, const std::function<NotasTecnicasMDFe()>& notas);

// Keeps the text in ARQUIVO_TX2; a failure there is ignored (the copy is for reference only).
void gravarTX2MDFe(const TMDFe& mdfe);

} // namespace trelm::edoc
