#include "bank_slips/U_PlugBoleto.h"

#include "bank_slips/LinhaBoleto.h"
#include "bank_slips/gbCobranca.h"
#include "framework/api/TConexao.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/format/Ansi.h"
#include "platform/format/Format.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextEdit>
#include <QUrl>

#include <stdexcept>

namespace trelm::bank_slips {

namespace {

using json = nlohmann::ordered_json;

QString definicao(const char* chave)
{
    return QString::fromStdString(platform::Settings::instance().value(chave, std::string())).trimmed();
}

// Text of a JSON value: strings without quotes, anything else as written.
QString textoJson(const json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_null())
        return {};
    return QString::fromStdString(v.dump());
}

QString dataTexto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

bool ehData(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// What a request to the service answers; failures of the connection raise.
struct Resposta {
    long status = 0;
    QByteArray corpo;
};

class ClientePlugBoleto {
public:
    ClientePlugBoleto() : cfg_(ConfiguracaoPlugBoleto::DasDefinicoes())
    {
        if (cfg_.UrlBasePlugBoleto.isEmpty())
            throw std::runtime_error("O endereço do serviço de boletos não está configurado (definição UrlBasePlugBoleto). "
                                     "Por favor, contacte o Setor de T.I.");
    }

    Resposta pede(const QByteArray& metodo, const QString& url, const QByteArray& corpo = {})
    {
        // The service's token goes with every request: never in the clear.
        if (!CredenciaisEmClaroPermitidas(QUrl(url)))
            throw std::runtime_error(QStringLiteral("O serviço de boletos não foi chamado: %1")
                                         .arg(MensagemCredenciaisEmClaro(url))
                                         .toStdString());
        HttpExchange x;
        x.method = metodo;
        x.url = url;
        x.body = corpo;
        x.basicAuth = true;
        x.headers = {QByteArrayLiteral("Content-Type: application/json"),
                     "cnpj-sh: " + cfg_.CnpjSoftwareHousePlugBoleto.toUtf8(), "token-sh: " + cfg_.TokenPlugBoleto.toUtf8(),
                     "cnpj-cedente: " + cfg_.CnpjCedentePlugBoleto.toUtf8()};
        const HttpOutcome r = http_.perform(x);
        if (!r.answered)
            throw std::runtime_error(QStringLiteral("Não foi possível comunicar com o serviço de boletos: %1")
                                         .arg(r.errorMessage)
                                         .toStdString());
        return {r.status, r.body};
    }

    QString UrlBoletos() const { return cfg_.UrlBasePlugBoleto + QStringLiteral("/api/v1/boletos"); }
    QString UrlBoletosLote() const { return cfg_.UrlBasePlugBoleto + QStringLiteral("/api/v1/boletos/lote"); }
    QString UrlImpressaoLote() const { return cfg_.UrlBasePlugBoleto + QStringLiteral("/api/v1/boletos/impressao/lote"); }
    QString UrlImpressaoLoteProtocolo(const QString& protocolo) const
    {
        if (cfg_.UrlImpressaoPlugBoleto.isEmpty())
            throw std::runtime_error("O endereço de impressão do serviço de boletos não está configurado "
                                     "(definição UrlImpressaoPlugBoleto). Por favor, contacte o Setor de T.I.");
        return cfg_.UrlImpressaoPlugBoleto + QStringLiteral("/api/v1/boletos/impressao/lote/") + protocolo;
    }

private:
    ConfiguracaoPlugBoleto cfg_;
    HttpTransport http_;
};

json analisa(const QByteArray& corpo)
{
    try {
        return json::parse(corpo.constData(), corpo.constData() + corpo.size());
    } catch (const json::exception&) {
        throw std::runtime_error(QStringLiteral("O serviço de boletos respondeu com um texto que não é JSON: %1")
                                     .arg(QString::fromUtf8(corpo.left(200)))
                                     .toStdString());
    }
}

// A failed answer of a request that must succeed.
[[noreturn]] void falhaHttp(const Resposta& r)
{
    throw std::runtime_error(QStringLiteral("O serviço de boletos respondeu com o status HTTP %1: %2")
                                 .arg(r.status)
                                 .arg(QString::fromUtf8(r.corpo.left(300)))
                                 .toStdString());
}

const json& membro(const json& o, const char* nome)
{
    static const json nulo;
    if (!o.is_object())
        return nulo;
    const auto it = o.find(nome);
    return it == o.end() ? nulo : *it;
}

const json& primeiro(const json& a)
{
    static const json nulo;
    return a.is_array() && !a.empty() ? a.front() : nulo;
}

QString ObterSituacaoEnvio(const json& r)
{
    const json& sucesso = membro(membro(r, "_dados"), "_sucesso");
    return sucesso.is_array() && !sucesso.empty() ? QStringLiteral("SUCESSO") : QStringLiteral("ERRO");
}

QString ObterIdIntegracao(const json& r)
{
    return textoJson(membro(primeiro(membro(membro(r, "_dados"), "_sucesso")), "idintegracao"));
}

QString ObterErrosEnvio(const json& r)
{
    const json& erros = membro(membro(primeiro(membro(membro(r, "_dados"), "_falha")), "_erro"), "erros");
    QString texto = QString::fromStdString(erros.is_null() ? std::string() : erros.dump(-1, ' ', false));
    texto.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return texto;
}

QString ObterProtocolo(const json& r)
{
    return textoJson(membro(membro(r, "_dados"), "protocolo"));
}

QString ObterTipoRemessa(const QVariant& conta)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT TIPO_REMESSA FROM TRELM_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
        db::Params().set(QStringLiteral("CONTA"), conta, db::FieldType::Float));
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

void AtualizarIntegracaoTitulo(const QVariant& titulo, const QString& id, const QString& tipoRemessa)
{
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID, TIPO_REMESSA = :TIPO "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                        db::Params()
                            .set(QStringLiteral("ID"), id, db::FieldType::String)
                            .set(QStringLiteral("TIPO"), tipoRemessa, db::FieldType::String)
                            .set(QStringLiteral("TITULO"), titulo, db::FieldType::Float));
}

bool BoletoSemPDF(const QVariant& titulo)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT 1 FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("TITULO"), titulo, db::FieldType::Float));
    return r.rowCount() == 0;
}

QString valorCampo(const dataset::Query& q, const char* nome)
{
    const dataset::Field* f = q.findField(QString::fromLatin1(nome));
    return f ? LinhaBoleto::textoDe(f->value()) : QString();
}

// The first value of a lookup, or nothing when it fails (the placeholder then stays).
std::optional<QString> consulta(const QString& sql, const QVariant& titulo)
{
    try {
        const db::Result r = Database1().execute(sql, db::Params().set(QStringLiteral("TITULO"), titulo, db::FieldType::Float));
        return r.rowCount() ? LinhaBoleto::textoDe(r.value(0, 0)) : QString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString semAcentos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

} // namespace

ConfiguracaoPlugBoleto ConfiguracaoPlugBoleto::DasDefinicoes()
{
    ConfiguracaoPlugBoleto c;
    c.UrlBasePlugBoleto = definicao("UrlBasePlugBoleto");
    c.UrlImpressaoPlugBoleto = definicao("UrlImpressaoPlugBoleto");
    c.CnpjSoftwareHousePlugBoleto = definicao("CnpjSoftwareHousePlugBoleto");
    c.CnpjCedentePlugBoleto = definicao("CnpjCedentePlugBoleto");
    c.TokenPlugBoleto = definicao("TokenPlugBoleto");
    return c;
}

const TListaDeDadosParaJSON& MapaCamposBoleto()
{
    static const TListaDeDadosParaJSON mapa = [] {
        const char* entradas[][2] = {
            {"TituloLocalPagamento", "LOCAL_PAGAMENTO"},
            {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT"},
            {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT"},
            {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA"},
            {"CedenteContaCodigoBanco", "CODIGO_BANCO"},
            {"SacadoCPFCNPJ", "CNPJ_CLIENTE"},
            {"SacadoEmail", "EMAIL_FINANCEIRO"},
            {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO"},
            {"SacadoEnderecoBairro", "BAIRRO"},
            {"SacadoEnderecoCep", "CEP"},
            {"SacadoEnderecoCidade", "CIDADE"},
            {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE"},
            {"SacadoEnderecoLogradouro", "ENDERECO"},
            {"SacadoEnderecoPais", "SacadoEnderecoPais"},
            {"SacadoEnderecoUf", "UF"},
            {"SacadoNome", "NOME_CLIENTE"},
            {"SacadoTelefone", "SacadoTelefone"},
            {"SacadoCelular", "SacadoCelular"},
            {"TituloDataEmissao", "DATA_EMISSAO"},
            {"TituloDataVencimento", "DATA_VENCIMENTO"},
            {"TituloNossoNumero", "NUMERO_TITULO_BANCO"},
            {"TituloNumeroDocumento", "NUMERO_TITULO"},
            {"TituloValor", "VALOR"},
            {"TituloAceite", "ACEITE_COBRANCA"},
            {"TituloDocEspecie", "TituloDocEspecie"},
            {"TituloCodDesconto", ""},
            {"TituloDataDesconto", "DATA_DESCONTO"},
            {"TituloValorDescontoTaxa", "DESCONTO"},
            {"TituloCodDesconto2", ""},
            {"TituloDataDesconto2", ""},
            {"TituloValorDescontoTaxa2", ""},
            {"TituloCodigoJuros", ""},
            {"TituloDataJuros", ""},
            {"TituloValorJuros", ""},
            {"TituloCodigoMulta", "TituloCodigoMulta"},
            {"TituloDataMulta", "TituloDataMulta"},
            {"TituloValorMultaTaxa", "MULTA_TITULO"}, // the title's own fine percent
            {"TituloCodProtesto", "TituloCodProtesto"},
            {"TituloPrazoProtesto", "DIAS_PROTESTO"},
            {"TituloCodBaixaDevolucao", ""},
            {"TituloPrazoBaixa", ""},
            {"TituloSacadorAvalista", ""},
            {"TituloSacadorAvalistaEndereco", ""},
            {"TituloSacadorAvalistaCidade", ""},
            {"TituloSacadorAvalistaCEP", ""},
            {"TituloSacadorAvalistaUF", ""},
            {"TituloInscricaoSacadorAvalista", ""},
            {"TituloEmissaoBoleto", ""},
            {"TituloCategoria", ""},
            {"TituloPostagemBoleto", ""},
            {"TituloCodEmissaoBloqueto", ""},
            {"TituloOutrosAcrescimos", ""},
            {"TituloInformacoesAdicionais", ""},
            {"TituloInstrucoes", ""},
            {"TituloParcela", ""},
            {"TituloVariacaoCarteira", ""},
            {"TituloCodigoReferencia", ""},
            {"TituloTipoCobranca", ""},
        };
        TListaDeDadosParaJSON m;
        for (const auto& e : entradas) {
            const QString chave = QString::fromLatin1(e[0]);
            m.emplace_back(QString::fromLatin1(e[1]),
                           chave == QLatin1String("TituloValor") ? TJSONTipoCampo::tpMoney : TJSONTipoCampo::tpString, chave);
        }
        return m;
    }();
    return mapa;
}

const TListaDeDadosParaJSON& MapaCamposImpressao()
{
    static const TListaDeDadosParaJSON mapa{
        TDeDadosParaJSON(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), TJSONTipoCampo::tpInteger, QStringLiteral("TipoImpressao"))};
    return mapa;
}

nlohmann::ordered_json MontarObjetoMapeado(const dataset::Query& dados, const TListaDeDadosParaJSON& mapa)
{
    json o = json::object();
    for (const TDeDadosParaJSON& e : mapa) {
        const std::string chave = e.NomeColunaAPI().toStdString();
        const dataset::Field* f = e.NomeColunaDataSet().isEmpty() ? nullptr : dados.findField(e.NomeColunaDataSet());
        if (!f) {
            switch (e.TipoDoCampoJSON()) {
            case TJSONTipoCampo::tpString: o[chave] = ""; break;
            case TJSONTipoCampo::tpBoolean: o[chave] = false; break;
            case TJSONTipoCampo::tpDate:
            case TJSONTipoCampo::tpDateTime: o[chave] = nullptr; break;
            default: o[chave] = 0; break;
            }
            continue;
        }
        const QVariant v = f->value();
        const bool flutuante = f->type() == db::FieldType::Float;
        switch (e.TipoDoCampoJSON()) {
        case TJSONTipoCampo::tpString: {
            QString t = ehData(v) ? dataTexto(v) : LinhaBoleto::textoDe(v);
            o[chave] = t.replace(QStringLiteral("Á"), QStringLiteral("A")).toStdString();
            break;
        }
        case TJSONTipoCampo::tpNumeric:
            if (flutuante)
                o[chave] = LinhaBoleto::textoDe(v).toStdString();
            else if (f->type() == db::FieldType::Integer)
                o[chave] = v.toLongLong();
            break;
        case TJSONTipoCampo::tpInteger: o[chave] = v.toLongLong(); break;
        case TJSONTipoCampo::tpBoolean: o[chave] = v.toBool(); break;
        case TJSONTipoCampo::tpDate:
            if (v.isNull() || LinhaBoleto::textoDe(v).trimmed().isEmpty())
                o[chave] = nullptr;
            else
                o[chave] = v.toDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
            break;
        case TJSONTipoCampo::tpDateTime:
            if (v.isNull() || LinhaBoleto::textoDe(v).trimmed().isEmpty())
                o[chave] = nullptr;
            else
                o[chave] = v.toDateTime().toString(QStringLiteral("dd-MM-yyyy'T'HH:mm:ss.zzz")).toStdString();
            break;
        case TJSONTipoCampo::tpMoney:
            if (flutuante)
                o[chave] = format::formatFloat(QStringLiteral("#,##0.00"), v.toDouble()).toStdString();
            break;
        }
    }
    return o;
}

QString SubstituiMarcadoresPlugBoleto(const QString& original, const dataset::Query& titulo)
{
    QString texto = original;
    const QVariant seq = titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    const auto troca = [&texto](const QString& marcador, const std::function<std::optional<QString>()>& valor) {
        if (!texto.contains(marcador))
            return;
        if (const auto v = valor())
            texto.replace(marcador, *v);
    };
    troca(QStringLiteral("<numero nota>"), [&] {
        return consulta(QStringLiteral("SELECT N.NOTA_SAIDA FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                       "JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                       "WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY R.CHAVE FETCH FIRST 1 ROWS ONLY"),
                        seq);
    });
    troca(QStringLiteral("<numero pedido>"), [&] {
        return consulta(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                       "JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                                       "WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY R.CHAVE FETCH FIRST 1 ROWS ONLY"),
                        seq);
    });
    troca(QStringLiteral("<codigo cliente>"), [&] {
        return consulta(QStringLiteral("SELECT CODIGO_CLIENTE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), seq);
    });
    troca(QStringLiteral("<codigo agente>"), [&] {
        return consulta(QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                        seq);
    });
    troca(QStringLiteral("<valor abatimento>"), [&]() -> std::optional<QString> {
        const double abatimento = titulo.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO")).value().toDouble();
        if (abatimento <= 0)
            return QString();
        return QStringLiteral(" Conceder Abatimento de R$") + format::formatFloat(QStringLiteral(",0.00"), abatimento) +
               QStringLiteral(" sobre o Valor do Título");
    });
    troca(QStringLiteral("<valor_multa>"), [&]() -> std::optional<QString> {
        return format::formatFloat(QStringLiteral("####0.00"), titulo.fieldByName(QStringLiteral("VALOR_MULTA")).value().toDouble());
    });
    troca(QStringLiteral("<dias protesto>"), [&]() -> std::optional<QString> {
        const double dias = titulo.fieldByName(QStringLiteral("DIAS_PROTESTO")).value().toDouble();
        if (dias <= 0)
            return QString();
        return QStringLiteral("Sujeito a Protesto após ") + QString::number(dias, 'g', 15) + QStringLiteral(" dias do Vencimento");
    });
    return texto;
}

QStringList LinhasMensagemPlugBoleto(const QString& observacao)
{
    if (observacao.trimmed().isEmpty())
        return {};
    QString texto = observacao;
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList linhas;
    for (int i = 0; i < 8; ++i) {
        const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
        if (ponto < 0) {
            linhas << QString();
            continue;
        }
        linhas << semAcentos(texto.left(ponto + 1).trimmed().left(70));
        texto.remove(0, ponto + 1);
    }
    return linhas;
}

nlohmann::ordered_json MontarJSONBoletos(dataset::Query& titulos, dataset::Query& observacao)
{
    json boletos = json::array();
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        json boleto = MontarObjetoMapeado(titulos, MapaCamposBoleto());
        observacao.close();
        observacao.open();
        const QString texto = observacao.isEmpty() ? QString()
                                                   : LinhaBoleto::textoDe(observacao.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).value());
        const QStringList linhas = LinhasMensagemPlugBoleto(SubstituiMarcadoresPlugBoleto(texto, titulos));
        for (int i = 0; i < linhas.size(); ++i)
            if (!linhas[i].isEmpty())
                boleto[QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString()] = linhas[i].toStdString();
        boletos.push_back(std::move(boleto));
    }
    return boletos;
}

nlohmann::ordered_json MontarJSONImpressao(const dataset::Query& titulo, const nlohmann::ordered_json& boletos)
{
    json o = MontarObjetoMapeado(titulo, MapaCamposImpressao());
    o["Boletos"] = boletos;
    return o;
}

namespace {
// How a slip left out is named: the title's number where the dataset has it, else its key.
QString NumeroDoTitulo(const dataset::Query& titulos)
{
    const auto* numero = titulos.findField(QStringLiteral("NUMERO_TITULO"));
    return LinhaBoleto::textoDe((numero ? *numero : titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))).value());
}
} // namespace

bool SituacaoPermiteImpressao(const QString& situacao)
{
    const QString s = situacao.trimmed().toUpper();
    return s != QLatin1String("FALHA") && s != QLatin1String("REJEITADO");
}

QByteArray CorpoPlugBoleto(const nlohmann::ordered_json& j)
{
    // Characters outside ASCII travel as themselves (no "\u" escapes), in the ANSI code page.
    return platform::ParaAnsi(QString::fromStdString(j.dump(-1, ' ', false, json::error_handler_t::replace)));
}

void AdicionarLog(QTextEdit* log, const QString& texto, const QColor& cor)
{
    if (!log)
        return;
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor c = log->textCursor();
    c.movePosition(QTextCursor::End);
    if (!log->document()->isEmpty())
        c.insertBlock();
    c.insertText(texto, f);
    log->setTextCursor(c);
    if (log->isEnabled() && log->isVisible())
        log->setFocus();
}

void EnviarBoletosPlugBoleto(QWidget*, dataset::Query& titulos, dataset::Query& observacao, QTextEdit* log)
{
    ClientePlugBoleto cliente;
    const json boletos = MontarJSONBoletos(titulos, observacao);
    QStringList erros;
    QStringList sucessos;
    titulos.first();
    for (const json& boleto : boletos) {
        const QString nosso = valorCampo(titulos, "NUMERO_TITULO_BANCO");
        const Resposta r = cliente.pede("POST", cliente.UrlBoletosLote(), CorpoPlugBoleto(json::array({boleto})));
        if (r.status == 200) {
            const json resposta = analisa(r.corpo);
            if (ObterSituacaoEnvio(resposta) == QLatin1String("SUCESSO")) {
                const QString id = ObterIdIntegracao(resposta);
                sucessos << QStringLiteral("Boleto com título nosso número ") + nosso + QStringLiteral(" foi incluído.");
                const QVariant conta = titulos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value();
                AtualizarIntegracaoTitulo(titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value(), id,
                                          ObterTipoRemessa(conta));
            } else {
                erros << QStringLiteral("Ocorreu um erro:") + ObterErrosEnvio(resposta);
            }
        } else if (r.status == 400) {
            if (log)
                erros << QStringLiteral("Boleto com o título nosso número ") + nosso + QStringLiteral(" não foi incluído. ")
                      << QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                                        "Campos Obrigatórios. ");
            else
                ui::messageBox(QString::fromUtf8(r.corpo), QString(), ui::Icon::None);
            ui::warning(QStringLiteral(" Boleto ") + nosso +
                        QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                       "Convenio Número. Campos Obrigatórios."));
        } else if (r.status == 403) {
            if (log)
                erros << QStringLiteral("Boleto com título nosso número ") + nosso + QStringLiteral(" não foi incluído. ")
                      << QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
            else
                ui::warning(QStringLiteral(" Boleto ") + nosso +
                            QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
        } else {
            // Any other failed answer is reported with its status as well.
            if (log)
                erros << QStringLiteral("Boleto com título nosso número ") + nosso + QStringLiteral(" não foi incluído. ")
                      << QStringLiteral("O serviço de boletos respondeu com o status HTTP %1. ").arg(r.status);
            else
                ui::warning(QStringLiteral(" Boleto ") + nosso +
                            QStringLiteral(" não Gerado, o serviço de boletos respondeu com o status HTTP %1. ").arg(r.status));
        }
        titulos.next();
    }
    if (log) {
        if (!erros.isEmpty())
            AdicionarLog(log, erros.join(QLatin1Char('\n')), Qt::red);
        if (!sucessos.isEmpty())
            AdicionarLog(log, sucessos.join(QLatin1Char('\n')), QColor(Qt::darkGreen));
    }
}

void RegistrarTitulosPlugBoleto(dataset::Query& titulos, dataset::Query& observacao, dataset::Query& impressao)
{
    observacao.close();
    observacao.open();
    EnviarBoletosPlugBoleto(nullptr, titulos, observacao, nullptr);
    impressao.close();
    impressao.open();
}

void GravarBoletoPDF(const TDadosBoleto& dados, const QString& origem, const QString& justificativa)
{
    QVariant origemLinha;
    QVariant justificativaLinha;
    if (origem == QLatin1String("FINANCEIRO") || origem == QLatin1String("GESTAO_VENDAS")) {
        origemLinha = origem == QLatin1String("FINANCEIRO") ? QStringLiteral("M") : QStringLiteral("A");
        justificativaLinha = justificativa;
    }
    try {
        db::Params p;
        p.set(QStringLiteral("TITULO"), dados.sequencialTitulo, db::FieldType::Float)
            .set(QStringLiteral("NOME"), dados.nomeArquivo, db::FieldType::String)
            .set(QStringLiteral("PDF"), dados.arquivoBoleto, db::FieldType::Blob)
            .set(QStringLiteral("ORIGEM"), origemLinha, db::FieldType::String)
            .set(QStringLiteral("VALOR"), dados.valorBoleto, db::FieldType::Float)
            .set(QStringLiteral("JUSTIFICATIVA"), justificativaLinha, db::FieldType::String);
        Database1().execute(
            QStringLiteral("INSERT INTO TRELM_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                           "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) "
                           "VALUES (TRELM_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :PDF, USER, SYSDATE, :ORIGEM, "
                           ":VALOR, :JUSTIFICATIVA)"),
            p);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), QString(), ui::Icon::None);
    }
}

void ImprimirBoletosPlugBoleto(QWidget*, dataset::Query& titulos, const QString& origem, const QString& contexto,
                               const QString& justificativa)
{
    ClientePlugBoleto cliente;
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        const QVariant idv = titulos.fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).value();
        if (idv.isNull())
            continue;
        const QString id = LinhaBoleto::textoDe(idv);
        const Resposta situacao = cliente.pede("GET", cliente.UrlBoletos() + QStringLiteral("?IdIntegracao=") + id);
        if (situacao.status >= 400)
            falhaHttp(situacao);
        const json dados = membro(analisa(situacao.corpo), "_dados");
        if (!dados.is_array() || dados.empty())
            continue;
        const QString situacaoBoleto = textoJson(membro(dados.front(), "situacao"));
        if (!SituacaoPermiteImpressao(situacaoBoleto)) {
            // A slip the service failed or rejected is not printed: the user is told which and
            // why, and the other titles are still printed and stored.
            ui::warning(QStringLiteral("Atenção! O boleto do título %1 está em situação %2 no serviço de boletos e não foi "
                                       "impresso, por favor, verifique os dados do título.")
                            .arg(NumeroDoTitulo(titulos),
                                 situacaoBoleto.trimmed().toUpper()));
            const QString motivo = textoJson(membro(dados.front(), "motivo"));
            if (!motivo.trimmed().isEmpty())
                ui::error(motivo);
            continue;
        }
        const Resposta impressao =
            cliente.pede("POST", cliente.UrlImpressaoLote(), CorpoPlugBoleto(MontarJSONImpressao(titulos, json::array({id.toStdString()}))));
        if (impressao.status >= 400)
            falhaHttp(impressao);
        if (impressao.corpo.contains("FALHA")) {
            const Resposta motivo = cliente.pede("GET", cliente.UrlBoletos() + QStringLiteral("?idIntegracao=") + id);
            ui::warning(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
            ui::error(textoJson(membro(primeiro(membro(analisa(motivo.corpo), "_dados")), "motivo")));
            platform::silentAbort();
        }
        const QString protocolo = ObterProtocolo(analisa(impressao.corpo));
        platform::waits::sleep(5000);
        const Resposta pdf = cliente.pede("GET", cliente.UrlImpressaoLoteProtocolo(protocolo));
        if (pdf.status >= 400)
            falhaHttp(pdf);
        const QVariant titulo = titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
        const bool grava = contexto == QLatin1String("TITULOS_RECEBER") || (contexto == QLatin1String("E-DOC") && BoletoSemPDF(titulo));
        if (!grava)
            continue;
        TDadosBoleto d;
        d.sequencialTitulo = titulo.toDouble();
        d.valorBoleto = titulos.fieldByName(QStringLiteral("VALOR")).value().toDouble();
        d.nomeArquivo = QStringLiteral("pb_%1_%2.pdf").arg(platform::clock::today().date().toString(QStringLiteral("dd-MM-yyyy")), id);
        d.arquivoBoleto = pdf.corpo;
        GravarBoletoPDF(d, origem, justificativa);
    }
}

void ImprimirLotePlugBoleto(QWidget* janela, dataset::Query* titulos, const QString& modo, QTextEdit* log, const QString& pasta)
{
    // Without a folder the file goes to the user's own slip folder of the temporary folder (the
    // program's folder is not the user's to write in, and in the shared temporary folder another
    // user could hold or replace the name).
    const QString arquivo = (pasta.isEmpty() ? PastaBoletos() + QLatin1Char('/') : pasta) + QStringLiteral("TOLVEMARPlugBoleto.pdf");
    if (!titulos)
        return;
    ClientePlugBoleto cliente;
    const auto confere = [](const Resposta& r) {
        if (r.status < 400)
            return;
        const QString aviso = QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
        if (r.status == 400 || r.status == 401 || r.status == 403 || r.status == 404)
            ui::warning(aviso);
        else
            ui::warning(aviso + QStringLiteral("O serviço de boletos respondeu com o status HTTP %1.").arg(r.status));
        platform::silentAbort();
    };
    titulos->close();
    titulos->open();
    QStringList ids;
    QHash<QString, QString> numeros;
    for (titulos->first(); !titulos->eof(); titulos->next()) {
        const QVariant id = titulos->fieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).value();
        if (!id.isNull()) {
            ids << LinhaBoleto::textoDe(id);
            numeros.insert(ids.last(), NumeroDoTitulo(*titulos));
        }
    }
    const Resposta situacoes = cliente.pede("GET", cliente.UrlBoletos() + QStringLiteral("?IdIntegracao=") + ids.join(QLatin1Char(',')));
    confere(situacoes);
    const json dados = membro(analisa(situacoes.corpo), "_dados");
    if (log && (!dados.is_array() || dados.empty()))
        AdicionarLog(log, QStringLiteral("Não foi possível solicitar os Boletos"), Qt::red);
    json lista = json::array();
    QStringList foraDoLote;
    if (dados.is_array())
        for (const json& e : dados) {
            const QString id = textoJson(membro(e, "idintegracao"));
            const QString situacao = textoJson(membro(e, "situacao"));
            if (SituacaoPermiteImpressao(situacao)) {
                lista.push_back(id.toStdString());
                continue;
            }
            const QString numero = numeros.value(id, id);
            const QString motivo = textoJson(membro(e, "motivo")).trimmed();
            foraDoLote << QStringLiteral("Título %1: %2%3").arg(numero, situacao.trimmed().toUpper(),
                                                                 motivo.isEmpty() ? QString() : QStringLiteral(" - ") + motivo);
        }
    // The slips left out are named before the batch is printed or opened without them.
    if (!foraDoLote.isEmpty()) {
        if (log)
            for (const QString& l : foraDoLote)
                AdicionarLog(log, QStringLiteral("Boleto não impresso - ") + l, Qt::red);
        ui::warning(QStringLiteral("Atenção! Os boletos abaixo estão em situação de falha ou rejeição no serviço de boletos e não "
                                   "serão impressos:\n")
                    + foraDoLote.join(QLatin1Char('\n')));
    }
    const Resposta impressao = cliente.pede("POST", cliente.UrlImpressaoLote(), CorpoPlugBoleto(MontarJSONImpressao(*titulos, lista)));
    confere(impressao);
    const QString protocolo = ObterProtocolo(analisa(impressao.corpo));
    platform::waits::sleep(6000);
    const Resposta pdf = cliente.pede("GET", cliente.UrlImpressaoLoteProtocolo(protocolo));
    confere(pdf);
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf.corpo) != pdf.corpo.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
    f.close();
    if (modo == QLatin1String("Print"))
        ImprimeArquivo(arquivo, janela);
    else if (modo == QLatin1String("Open"))
        AbreArquivo(arquivo, janela);
}

} // namespace trelm::bank_slips
