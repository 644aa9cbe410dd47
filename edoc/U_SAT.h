#pragma once
// The CF-e SAT client: one point-of-sale receipt (TRELM_PDV.CUPOM) and the SAT device of its cash
// terminal, reached through the e-document manager that runs beside each terminal (its own host
// and port, paths under "/ManagerAPIWeb/nfce/"). A TSAT lives for one operation: constructed
// (with the checks of the terminal's SAT settings), called, destroyed.
//
// The manager's access (company CNPJ, group, user, password) is the same for every terminal:
// the installation settings TRELM_SAT_CNPJ, TRELM_SAT_GRUPO, TRELM_SAT_USUARIO and
// TRELM_SAT_SENHA, sent in the Cookie header and never logged.

#include "edoc/RetornoManager.h"
#include "edoc/PontoVenda.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace trelm::db {
class Result;
class Session;
}

namespace trelm::edoc {

// The device does not know the receipt: the re-send operation catches it to transmit it again.
class TRegistroNaoEncontrado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Folds the accented letters (and º, ª to ".") to plain ones, keeping the length.
QString ReplaceCaracteres(const QString& value);

// Appends the "KEY=value" lines of one row of a tag query, up to the column FIM (any case): a
// null column writes nothing; any other its name, "=" and its text folded, joined into one line
// and trimmed.
void GerarTags(QStringList& arquivo, const db::Result& Q_Tags, int linha = 0);

class TSAT {
public:
    // One receipt; `conexaoPDV` is the point-of-sale connection (receipt updates always go there).
    // Throws std::runtime_error with the first missing setting's message.
    TSAT(double id_cupom, TTipoConexao tipoConexao, db::Session& conexaoPDV);
    // A terminal without a receipt: only its host and port are required.
    TSAT(double sequencialPDV, db::Session& conexaoPDV);

    // The CF-e's TX2 into rCFe.NFCe (the receipt of rCFe.id_NFCe): header, items, payments, and
    // the printer line when the terminal prints on the manager's printer ("E").
    void GerarTX2Sat(TNFCe& rCFe, const QString& formaImpressao, const QString& nfceImpressora);
    // Builds and sends the CF-e, keeps the text sent in the receipt, requires the device's
    // "06000", then queries the receipt (updating its row) and prints its extract. The caller
    // hands over whether the receipt has an ICMS situation 900 item; it takes no part in the request.
    TRetornoManager enviarCFESat(int existeCST900, TNFCe& rCFe, const QString& formaImpressao,
                                 const QString& nfceImpressora);

    // Asks the device for the receipt's state and updates the receipt row ("06000" authorised,
    // "07000" cancelled). Throws TRegistroNaoEncontrado when the device does not know it.
    TRetornoManager ConsultarCFeSAT();
    // Asks the device to cancel the CF-e of that key; the justification is not sent. Writes nothing.
    TRetornoManager CancelarCFESAT(const QString& Chave_Acesso, const QString& justificativa);
    // Prints the extract: on the manager's printer (mode "E"), or downloads the PDF the manager
    // names (only from the terminal's own host, only a PDF) and prints it here. Returns the
    // manager's answer.
    QString ImprimirCFE(const QString& chaveAcesso);

    // The answer readers (one delimited line each); public for the re-send and its tests.
    void validarExcecao(const QString& retorno) const;
    QString lerRetornoEnvio(const QString& retorno);
    QString lerRetornoCancelamento(const QString& retorno);
    QString lerRetornoConsulta(const QString& retorno);

    QString chave() const { return FChave; }
    QString descricao() const { return FDescricao; }
    QString numeroCupom() const { return FNumeroCupom; }
    QString protocolo() const { return FProtocolo; }
    QString delimitador() const { return FDelimitador; }
    QString Stat() const { return FStat; }
    QString NomeImpressora() const { return FNomeImpressora; }
    QString Serie() const { return FSerie; }
    QString DataEmissao() const { return FDataEmissao; }
    QString HoraEmissao() const { return FHoraEmissao; }

private:
    QString Endereco(const QString& caminho) const;
    QString Get(const QString& caminho) const;
    QString Post(const QString& caminho, const QByteArray& corpo) const;
    QStringList Campos(const QString& retorno) const;
    void atualizarCupom(const QString& situacao);
    void atualizarTX2(const QString& tx2);

    db::Session& FConexaoPDV;
    QString FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom, FDelimitador;
    QString FDescricao, FChave, FNumeroCupom, FProtocolo, FStat, FNumeroCupomConsulta;
    QString FNomeImpressora, FFormaImpressao;
    QString FDataEmissao, FHoraEmissao;
};

} // namespace trelm::edoc
