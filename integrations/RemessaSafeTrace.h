#pragma once
// The traceability remittance of a loading (romaneio): which boxes of boned beef went into a
// sales order and from which animals, boning batches, cattle purchase orders and properties
// their meat came. The model (a root owning its orders, an order its entries and boxes, a box its
// boning-batch object), the queries that fill it for one order, and its XML text.

#include <QString>

#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace trelm::db {
class Result;
class Session;
}

namespace trelm::integrations {

struct loteDesossa {
    QString inter;
};

struct caixa {
    qint32 codigoArquivo = 2;
    QString numeroPedido;
    qint64 codigoProduto = 0;
    QString nomeProduto;
    QString pesoLiquidoProduto;
    QString idCaixa;
    QString dataDesossa;
    std::unique_ptr<integrations::loteDesossa> loteDesossa = std::make_unique<integrations::loteDesossa>();
    QString sifFrigorifico;
    QString numeroNota;
    QString palete;
    qint64 cnpjDestino = 0;
};

struct entrada {
    qint32 codigoArquivo = 1;
    QString numeroPedido;
    QString dataAbate;
    QString loteAbate;
    QString sequencialAbateLote;
    QString sexo;
    QString idBanda;
    qint32 qtdeDentes = 0;
    QString acabamento;
    QString pesoCarcacaQuente;
    QString dataDesossa;
    QString loteDesossa;
    QString nomeQuarto;
    QString sifFrigorifico;
    QString razaosocialFrigorifico;
    qint64 cnpjFrigorifico = 0;
    QString ufFrigorifico;
    QString municipioFrigorifico;
    QString nomePropriedade;
    QString razaoSocialPropriedade;
    qint64 cnpjPropriedade = 0;
    QString ufPropriedade;
    QString nirfPropriedade;
    QString municipioPropriedade;
    QString latitudePropriedade;
    QString longitudePropriedade;
    QString CAR;
    QString codPropriedade;
    QString nfPropriedade;
    QString GTA;
    QString sifDesossa;
};

// A list field and its "specified" flag, raised when a list is assigned.
template <class T>
class Lista {
public:
    const std::vector<std::unique_ptr<T>>& itens() const { return itens_; }
    void atribui(std::vector<std::unique_ptr<T>> itens)
    {
        itens_ = std::move(itens);
        especificado_ = true;
    }
    bool armazenado() const { return especificado_; }

private:
    std::vector<std::unique_ptr<T>> itens_;
    bool especificado_ = false;
};

struct pedido {
    QString tipoProteina;
    QString numeroPedido;
    QString emailRetorno;
    QString sifFrigorifico;
    QString siglaWebService = QStringLiteral("SAFETRACE");
    Lista<entrada> entradas;
    Lista<caixa> caixas;
};

struct romaneio {
    Lista<pedido> pedidos;
};

// A root filled for that one order of that loading. Any failure leaves as std::runtime_error
// "Erro na geração dos dados de Integração Safe Trace: " + its own message.
std::unique_ptr<romaneio> MontaRemessaSafeTrace(db::Session& sessao, double pedido, double romaneioNumero);
// The orders of the loading (order 0: all of them) whose company integrates and whose client's
// head office has a client taking part: SEQUENCIAL_PEDIDO, DESTINATARIO_SAFE_TRACE, SIF.
db::Result ConsultaPedidosSafeTrace(db::Session& sessao, double pedido, double romaneioNumero);
// Fills `raiz` (order 0: every order of the loading).
void ConsultaDadosSafeTrace(db::Session& sessao, romaneio& raiz, double pedido, double romaneioNumero);

// The XML text of a root (the declaration and a `pedidos` element) or of one order (the
// declaration and its `pedido` element).
QString GeraXMLSafeTrace(const romaneio& raiz);
QString GeraXMLSafeTrace(const pedido& umPedido);
void AdicionaObjetoXML(QXmlStreamWriter& xml, const romaneio& objeto);
void AdicionaObjetoXML(QXmlStreamWriter& xml, const pedido& objeto);
void AdicionaObjetoXML(QXmlStreamWriter& xml, const entrada& objeto);
void AdicionaObjetoXML(QXmlStreamWriter& xml, const caixa& objeto);
void AdicionaObjetoXML(QXmlStreamWriter& xml, const loteDesossa& objeto);

// "1,234.500": three decimals, "." decimal and "," group separators, whatever the locale.
QString PesoSafeTrace(double peso);
// The strict conversion of a code or CNPJ: digits only, not empty; else std::runtime_error.
qint64 InteiroSafeTrace(const QString& texto);

} // namespace trelm::integrations
