#pragma once
// The TX2 of a point-of-sale receipt, sent as an NFC-e (model 65) or as an NF-e of the same
// receipt: header, totals, items, payment and intermediary groups, printer and e-mail lines,
// all from the tag queries of the point-of-sale schema. Plain class over the two sessions; the
// window hands it the terminal's layout versions, the environment letter and its log.

#include "edoc/PontoVenda.h"
#include "platform/db/Session.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace trelm::edoc {

// The ICMS situation codes (three digits) each group of item and total tags is written for.
enum class ListaCST { L1, L2, L3, L4, L5, L6, L7, L8 };
const QStringList& codigosCST(ListaCST lista);

// The card brands in the order they are tried against the operator's description (upper-cased,
// LIKE patterns) and the brand code each gives; a description matching none is "99".
const std::vector<std::pair<QString, QString>>& bandeirasCartaoNFCe();

// What the body depends on besides the receipt's rows.
struct EntradaTx2NFCe {
    double idCupom = 0;
    TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE;
    QString versaoXmlNFCe;  // VERSAO_XML_NFCE of the terminal's parameters
    QString versaoXml;      // VERSAO_XML of the same parameters (the NF-e layout)
    QString ambiente;       // the environment or its letter; the queries take its letter (letraAmbiente)
};

class GeradorTx2NFCe {
public:
    // `alerta`: a red line for the window's progress log.
    using Alerta = std::function<void(const QString&)>;
    // `pdv`: the terminal's session (every tag query); `modulo`: the module's session (the
    // intermediary group).
    GeradorTx2NFCe(db::Session& pdv, db::Session& modulo, Alerta alerta = {});

    // The whole body, "INCLUIR" to "SALVAR" (and the change line after it for layout 3.10).
    // A query error raises; a payment code not yet valid logs its red line and ends with the
    // silent abort (platform::Abort).
    QStringList gerarTX2NFCe(const EntradaTx2NFCe& entrada);
    void gerarTX2ItensNFCe(QStringList& tx2, const EntradaTx2NFCe& entrada);
    void gerarTX2PagamentosNFCe(QStringList& tx2, const EntradaTx2NFCe& entrada);
    void adicionarEmailTX2NFCe(QStringList& tx2, TTipoEnvioNFCe tipo, double idCupom);

    // The date from which a technical note's version is in force for the company, document
    // model and environment letter; null when it has none.
    QDate dataVigenciaNotaTecnicaFD(const QString& nota, double versao, double empresa, const QString& modelo,
                                    const QString& ambiente);

private:
    // What the body needs of the receipt besides its tags, read once per body.
    struct DadosCupom {
        double empresa = 0;
        QString modelo;  // the fiscal model's code, empty when the receipt has none
        QString cnpjIntermediador, perfil, email, formaImpressao, impressora;
        QDate dataServidor;
    };
    DadosCupom dadosCupom(double idCupom);
    void itens(QStringList& tx2, const EntradaTx2NFCe& entrada, const DadosCupom& dados);
    void pagamentos(QStringList& tx2, const EntradaTx2NFCe& entrada, const DadosCupom& dados);
    static void email(QStringList& tx2, TTipoEnvioNFCe tipo, const DadosCupom& dados);

    db::Session& pdv_;
    db::Session& modulo_;
    Alerta alerta_;
};

} // namespace trelm::edoc
