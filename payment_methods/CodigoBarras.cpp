#include "payment_methods/CodigoBarras.h"

#include "framework/utils/CheckDigits.h"

#include <QLocale>

#include <algorithm>
#include <stdexcept>

namespace trelm::payment_methods {

namespace {

PaginaBoleto pagina(int banco, const char* entrada, const char* leiaute, const char* rotulo, QStringList metodos,
                    const char* texto, const char* tipo, const char* pesquisa, const char* rotuloTipo,
                    const char* bancoFornecedor, bool guarda)
{
    PaginaBoleto p;
    p.banco = banco;
    p.entrada = QString::fromLatin1(entrada);
    p.leiaute = QString::fromLatin1(leiaute);
    p.rotulo = QString::fromLatin1(rotulo);
    p.metodos = std::move(metodos);
    p.metodosTexto = QString::fromLatin1(texto);
    p.tipoCodBar = QString::fromLatin1(tipo);
    p.pesquisa = QString::fromLatin1(pesquisa);
    p.rotuloTipo = QString::fromLatin1(rotuloTipo);
    p.bancoFornecedor = QString::fromLatin1(bancoFornecedor);
    p.guarda = guarda;
    return p;
}

} // namespace

const std::vector<PaginaBoleto>& PaginasBoleto()
{
    static const std::vector<PaginaBoleto> t = [] {
        using L = QStringList;
        std::vector<PaginaBoleto> v{
            pagina(1, "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", L{"30", "31"}, "", "dbtTipoCodBarBB",
                   "psqTipoCodBarBB", "lblTipoCodBarBB", "dbtCodBancoFornBB", false),
            pagina(33, "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", L{"11", "30", "31"}, "",
                   "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander",
                   "dbtCodBancoFornSantander", false),
            pagina(41, "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras", L{}, "30, 31",
                   "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
                   "edtBanrisulBancoFornecedorTT", true),
            pagina(237, "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", L{"31"}, "", "dbtTipoCodBar",
                   "psqTipoCodBar", "lblTipoCodBar", "edBanco", false),
            pagina(237, "edtCodBarBradesco", "rgTipoLayoutBradesco", "", L{"19", "30", "31"}, "",
                   "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco",
                   "dbtCodBancoFornBradesco", false),
            pagina(341, "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", L{"13", "19", "28", "30", "31"}, "",
                   "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", false),
            pagina(356, "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", L{"30", "31"}, "", "dbtTipoCodBarReal",
                   "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", false),
            pagina(399, "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", L{"31"}, "", "dbtTipoCodBarHSBC",
                   "psqTipoCodBarHSBC", "lblTipoCodBarHSBC", "DBEdit13", false),
            pagina(409, "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", L{"30", "31"}, "", "dbtTipoCodBarUnb",
                   "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", false),
            pagina(422, "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras", L{}, "CAB, COB",
                   "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra",
                   "edtSafraBancoFornecedorTT", true),
            pagina(637, "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras", L{}, "30, 31",
                   "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa",
                   "edtSofisaBancoFornecedorTT", true),
            pagina(745, "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", L{"081"}, "", "dbtTipoCodBarCtb",
                   "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", false),
            pagina(756, "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296", L{}, "30, 31", "DBEdTipoCodBarSicoob",
                   "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", true),
        };
        v[4].cnab240 = true;
        v[11].aparaEntrada = true;
        return v;
    }();
    return t;
}

const PaginaBoleto* PaginaDoBanco(int banco, const QString& leiautePagfor)
{
    const bool cnab240 = banco == 237 && leiautePagfor == QLatin1String("CNAB 240");
    for (const PaginaBoleto& p : PaginasBoleto())
        if (p.banco == banco && p.cnab240 == cnab240)
            return &p;
    return nullptr;
}

const PaginaBoleto* PaginaDaEntrada(const QString& entrada)
{
    for (const PaginaBoleto& p : PaginasBoleto())
        if (p.entrada == entrada)
            return &p;
    return nullptr;
}

const PaginaBoleto* PaginaDoTipo(const QString& tipoCodBar)
{
    for (const PaginaBoleto& p : PaginasBoleto())
        if (p.tipoCodBar == tipoCodBar)
            return &p;
    return nullptr;
}

bool MetodoDeBoleto(const PaginaBoleto& pagina, const QString& modalidade)
{
    if (!pagina.metodosTexto.isEmpty())
        return !modalidade.isEmpty() && pagina.metodosTexto.contains(modalidade);
    return pagina.metodos.contains(modalidade);
}

QString VerificaEntradaBoleto(const QString& entrada, bool linhaDigitavel)
{
    if (linhaDigitavel) {
        if (entrada.size() >= 48)
            return QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
        if (!utils::ValidaLinhaDigitavel(entrada))
            return QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        return {};
    }
    if (entrada.size() > 44)
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    if (!utils::ValidaCodigoBarras(entrada))
        return QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    return {};
}

QString LinhaDigitavelParaCodigoBarra(const QString& linha)
{
    // Positions counted from 1 as printed on the slip.
    const auto t = [&](int de, int ate) { return linha.mid(de - 1, ate - de + 1); };
    return t(1, 3) + t(4, 4) + t(33, 33) + t(34, 47) + t(5, 9) + t(11, 20) + t(22, 31);
}

int UltimaPosicao(const std::vector<LinhaLeiaute>& linhas)
{
    int ultima = 0;
    for (const LinhaLeiaute& l : linhas)
        ultima = std::max(ultima, l.posicao + l.tamanho - 1);
    return ultima;
}

QString MensagemEntradaCurta(int ultimaPosicao, qsizetype tamanhoEntrada)
{
    return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                          "banco!\rExistem campos parametrizados que vão até a posição ")
           + QString::number(ultimaPosicao) + QStringLiteral(" e o código de barras informado possui apenas ")
           + QString::number(tamanhoEntrada) + QStringLiteral(" posições.");
}

QString FormataReal(double valor)
{
    QString s = QLocale().toString(valor, 'f', 2);
    const QChar decimal = QLocale().decimalPoint().at(0);
    if (s.contains(decimal)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(decimal))
            s.chop(1);
    }
    // Group separators are not part of "0.##".
    return s.remove(QLocale().groupSeparator());
}

namespace {

double leNumero(const QString& texto)
{
    bool ok = false;
    const double v = QLocale().toDouble(texto.trimmed(), &ok);
    if (!ok)
        throw std::invalid_argument(("'" + texto + "' não é um valor numérico válido").toStdString());
    return v;
}

} // namespace

std::vector<std::pair<QString, QVariant>> DivideEntrada(const QString& entrada, const std::vector<LinhaLeiaute>& linhas,
                                                        const std::function<bool(const QString&)>& ehReal)
{
    std::vector<std::pair<QString, QVariant>> campos;
    const auto achado = [&](const QString& nome) {
        return std::find_if(campos.begin(), campos.end(),
                            [&](const auto& c) { return c.first.compare(nome, Qt::CaseInsensitive) == 0; });
    };
    for (const LinhaLeiaute& l : linhas) {
        const QString parte = entrada.mid(l.posicao - 1, l.tamanho);
        const bool real = ehReal && ehReal(l.nomeCampo);
        auto it = achado(l.nomeCampo);
        if (it == campos.end()) {
            QVariant v;
            if (l.nomeCampo.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0)
                v = leNumero(parte) / 100.0;
            else if (real)
                v = leNumero(parte);
            else
                v = parte;
            campos.emplace_back(l.nomeCampo, v);
            continue;
        }
        const QString junto = (real ? FormataReal(it->second.toDouble()) : it->second.toString()) + parte;
        it->second = real ? QVariant(leNumero(junto)) : QVariant(junto);
    }
    return campos;
}

} // namespace trelm::payment_methods
