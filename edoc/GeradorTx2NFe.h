#pragma once
// The TX2 of one NF-e, built from its tag queries: header, referenced documents, billing,
// taxpayer observation, items with their import declaration and presumed credit, and the
// document's closing line. Plain class over the session; the window gives the printer, the
// environment letter and the log.

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>

namespace trelm::edoc {

// The NF-e the manager window handles: its id, its access key once read, and its TX2 lines.
struct TNFe {
    double id_nota = 0;
    QString chave_acesso;
    QStringList NFe;
    // As the e-document window reports the note it showed.
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct EntradaTx2NFe {
    double idNota = 0;
    // The access key the record holds before the header is read (empty on the send path).
    QString chaveAcesso;
    // The user's e-document printer, empty for the manager's own.
    QString impressoraEdoc;
    // The first letter of the window's environment label ("P" production, "H" homologation),
    // given to the header and item queries.
    QString ambiente = QStringLiteral("P");
    // The letter the payment group takes: the label's, else the one of the manager's NFC-e
    // status. Empty: the header's.
    QString ambientePagamento;
};

struct SaidaTx2NFe {
    QStringList linhas;
    QString chaveAcesso;  // characters 4 to 47 of ID_A03
};

class GeradorTx2NFe {
public:
    // The text kept on the note (a failure is ignored: the text is sent all the same).
    void gravarTX2(double idNota, const QStringList& tx2);
    using Log = std::function<void(const QString&)>;
    GeradorTx2NFe(db::Session& sessao, Log log = {});
    virtual ~GeradorTx2NFe() = default;

    // The whole document, also stored in the note's ARQUIVO_TX2. Raises std::runtime_error with
    // the user's message when the note cannot be sent as it stands.
    SaidaTx2NFe gerarTX2NFe(const EntradaTx2NFe& entrada);

    // Appends "NumLote=" and the next lot number; returns the number.
    qlonglong adicionarNumeroLoteTX2(QStringList& tx2);
    // The database's carrier rule; raises "Problemas na Validação\r" + the database's message.
    void validarRegraTransportadora(double idNota);

    // The CSRT setting of a company (installation setting TRELM_CSRT_EMPRESA_<company>).
    static QString nomeConfiguracaoCSRT(int empresa);

protected:
    // The payload's pieces: authorised readers; payments ("YA" groups and the intermediary's
    // "YB"), which refuse codes 16 to 19 before technical note 2020.006 is in force and take the
    // intermediary indicator out while it is not; e-mail, export items, export details and fuel
    // origin.
    virtual void adicionarAutorizadosXMLTX2(QStringList& tx2, double idNota);
    virtual void adicionarPagamentosTX2(QStringList& tx2, double idNota, const QString& modelo,
                                        const QString& ambiente, int empresa);
    virtual void adicionarEmailTX2(QStringList& tx2, double idNota);
    virtual void adicionarExportacaoItemTX2(QStringList& tx2, double idItem);
    virtual void adicionarDetalheExportacaoTX2(QStringList& tx2, double idItem);
    virtual void adicionarOrigemCombustivelTX2(QStringList& tx2, double idItem);

    db::Session& sessao_;

private:
    void log(const QString& texto);
    void validarCategoriaNotaEntrada(int tipoNota, double idNota);
    void adicionarReferenciasTX2(QStringList& tx2, double idNota);
    void adicionarCobrancaTX2(QStringList& tx2, double idNota, int ambienteNFe);
    void adicionarExportacaoTX2(QStringList& tx2, double idNota);
    void adicionarObservacoesContribuinteTX2(QStringList& tx2, double idNota);
    void adicionarItensTX2(QStringList& tx2, double idNota, const QString& modelo, const QString& ambiente,
                           int empresa);
    void adicionarDeclaracaoImportacaoTX2(QStringList& tx2, double idItem);
    void adicionarCreditoPresumidoTX2(QStringList& tx2, double idItem, const QString& modelo,
                                      const QString& ambiente);

    Log log_;
    // Whether the note being built can carry indirect-export rows; read once per note so that a
    // domestic note's items skip the export-origin lookup.
    bool notaExportacao_ = true;
    // The groups each item of the note may have, read once per note so that an item without
    // them skips their queries (an item not listed runs them all).
    struct PartesItem {
        bool di = true, creditoPresumido = true, container = true, combustivel = true;
    };
    std::unordered_map<qint64, PartesItem> partesItens_;
    PartesItem partesItem(double idItem) const;
};

} // namespace trelm::edoc
