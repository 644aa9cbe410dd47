#include "payables/RotinaNotaGado.h"

#include "payables/JanelasNotaEntrada.h"
#include "payables/U_NotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"

#include <QCheckBox>

namespace trelm::payables {

namespace {

using report::MatrixPrinter;
using report::MatrixStyle;

QString texto(const dataset::Query& q, int linha, const char* campo)
{
    if (!q.isActive() || linha >= q.recordCount())
        return QString();
    const QVariant v = q.valueAt(linha, QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString().trimmed();
}
double numero(const dataset::Query& q, int linha, const char* campo)
{
    return q.isActive() && linha < q.recordCount() ? q.valueAt(linha, QString::fromLatin1(campo)).toDouble() : 0;
}
QString dinheiro(double v) { return format::formatFloat(QStringLiteral("#,##0.00"), v); }
QString quantidade(double v) { return format::formatFloat(QStringLiteral("#,##0.###"), v); }

void reabre(dataset::Query& q, double chave)
{
    q.close();
    q.setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave, db::FieldType::Float);
    q.open();
}

constexpr int kPrimeiraLinhaItens = 15;
constexpr int kUltimaLinhaItens = 34;

} // namespace

void MontaNotaServicoGado(TF_NotaEntrada& lista, double sequencial)
{
    for (dataset::Query* q : {lista.Q_ItemNota, lista.Q_ItemDescricaoNota, lista.Q_Fatura})
        reabre(*q, sequencial);
    const dataset::Query& n = *lista.Q_Impressao_Nota;
    MatrixPrinter& rd = lista.RDprint;
    rd.open();
    const MatrixStyle negrito = MatrixStyle::boldText();
    if (lista.CheckBox1->isChecked())
        rd.print(1, 2, QStringLiteral("ESPELHO - SEM VALOR FISCAL"), negrito);
    rd.print(2, 2, texto(n, 0, "NOME_EMPRESA").left(40), negrito);
    rd.print(2, 45, QStringLiteral("NOTA FISCAL DE ENTRADA"), negrito);
    rd.print(3, 45, QStringLiteral("No. ") + texto(n, 0, "NOTA_ENTRADA"));
    rd.print(3, 65, QStringLiteral("SERIE ") + texto(n, 0, "SERIE"));
    rd.print(5, 2, QStringLiteral("NATUREZA DA OPERACAO: ") + texto(n, 0, "NATUREZA_OPERACAO").left(56));
    rd.print(6, 2, QStringLiteral("CATEGORIA: ") + texto(n, 0, "NOME_CATEGORIA").left(40));
    rd.print(8, 2, QStringLiteral("REMETENTE: ") + (texto(n, 0, "CODIGO_ENTIDADE") + QStringLiteral(" - ") + texto(n, 0, "NOME_ENTIDADE")).left(45));
    rd.print(8, 58, QStringLiteral("CPF/CNPJ: ") + texto(n, 0, "CPF_CNPJ"));
    rd.print(9, 2, (texto(n, 0, "ENDERECO") + QStringLiteral(" - ") + texto(n, 0, "BAIRRO")).left(54));
    rd.print(9, 58, QStringLiteral("FONE: ") + texto(n, 0, "FONE"));
    rd.print(10, 2, texto(n, 0, "CIDADE") + QStringLiteral(" - ") + texto(n, 0, "UF_FORNECEDOR"));
    rd.print(10, 45, QStringLiteral("INSC. PRODUTOR: ") + texto(n, 0, "INSCRICAO_PRODUTOR"));
    rd.print(11, 2, QStringLiteral("EMISSAO: ") + texto(n, 0, "EMISSAO_TEXTO"));
    rd.print(11, 25, QStringLiteral("ENTRADA: ") + texto(n, 0, "ENTRADA_TEXTO"));
    rd.print(11, 50, QStringLiteral("HORA: ") + texto(n, 0, "HORA_IMPRESSAO"));

    rd.print(13, 2, QStringLiteral("PRODUTO"));
    rd.print(13, 40, QStringLiteral("UN"));
    rd.printRight(13, 52, QStringLiteral("QTDE"));
    rd.printRight(13, 63, QStringLiteral("UNITARIO"));
    rd.printRight(13, 75, QStringLiteral("TOTAL"));
    rd.print(13, 77, QStringLiteral("ICM"));
    int linha = kPrimeiraLinhaItens;
    const auto item = [&](const QString& descricao, const QString& unidade, double qtde, double unitario, double total,
                          double icms) {
        if (linha > kUltimaLinhaItens)
            return;
        rd.print(linha, 2, descricao.left(37));
        rd.print(linha, 40, unidade.left(4));
        rd.printRight(linha, 52, quantidade(qtde));
        rd.printRight(linha, 63, dinheiro(unitario));
        rd.printRight(linha, 75, dinheiro(total));
        rd.printRight(linha, 80, format::formatFloat(QStringLiteral("0.##"), icms));
        ++linha;
    };
    const dataset::Query& especies = *lista.Q_ItemNota;
    for (int i = 0; i < especies.recordCount(); ++i)
        item(texto(especies, i, "ESPECIE"), texto(especies, i, "UNIDADE"), numero(especies, i, "QUANTIDADE"),
             numero(especies, i, "VALOR_UNITARIO"), numero(especies, i, "VALOR_TOTAL"), numero(especies, i, "ALIQUOTA_ICMS"));
    const dataset::Query& descricoes = *lista.Q_ItemDescricaoNota;
    for (int i = 0; i < descricoes.recordCount(); ++i)
        item(texto(descricoes, i, "DESCRICAO"), texto(descricoes, i, "UNIDADE"), numero(descricoes, i, "QUANTIDADE"),
             numero(descricoes, i, "VALOR_UNITARIO"), numero(descricoes, i, "VALOR_TOTAL"), numero(descricoes, i, "ALIQUOTA_ICMS"));

    const dataset::Query& icm = *lista.Q_Icm;
    const dataset::Query& ipi = *lista.Q_Ipi;
    rd.print(36, 2, QStringLiteral("BASE ICMS"));
    rd.printRight(36, 26, dinheiro(numero(icm, 0, "BASE_CALCULO")));
    rd.print(36, 30, QStringLiteral("VALOR ICMS"));
    rd.printRight(36, 52, dinheiro(numero(icm, 0, "IMPOSTO_CREDITADO")));
    rd.print(36, 55, QStringLiteral("VALOR IPI"));
    rd.printRight(36, 80, dinheiro(numero(ipi, 0, "IMPOSTO_CREDITADO")));
    rd.print(37, 2, QStringLiteral("TOTAL DOS PRODUTOS"));
    rd.printRight(37, 40, dinheiro(numero(n, 0, "TOTAL_PRODUTOS")));
    rd.print(37, 45, QStringLiteral("TOTAL DA NOTA"), negrito);
    rd.printRight(37, 80, dinheiro(numero(n, 0, "VALOR_TOTAL")), negrito);

    const dataset::Query& t = *lista.Q_TranspAvulsa;
    rd.print(39, 2, QStringLiteral("TRANSPORTADOR: ") + (texto(t, 0, "RAZAO_SOCIAL").isEmpty() ? QStringLiteral("PROPRIO")
                                                                                                : texto(t, 0, "RAZAO_SOCIAL")).left(40));
    rd.print(39, 58, QStringLiteral("FRETE: ") + texto(t, 0, "FRETE"));
    rd.print(40, 2, QStringLiteral("CNPJ: ") + texto(t, 0, "CGC"));
    rd.print(40, 30, QStringLiteral("PLACA: ") + texto(t, 0, "PLACA_CAMINHAO") + QLatin1Char(' ') + texto(t, 0, "UF_PLACA"));
    rd.print(40, 58, QStringLiteral("IE: ") + texto(t, 0, "INSCRICAO_ESTADUAL"));
    rd.print(41, 2, (texto(t, 0, "ENDERECO") + QStringLiteral(" - ") + texto(t, 0, "CIDADE") + QStringLiteral(" - ") + texto(t, 0, "UF")).left(78));
    rd.print(42, 2, QStringLiteral("QTDE: ") + quantidade(numero(t, 0, "QUANTIDADE")));
    rd.print(42, 20, QStringLiteral("ESPECIE: ") + texto(t, 0, "ESPECIE_VOLUMES").left(12));
    rd.print(42, 45, QStringLiteral("P.BRUTO: ") + dinheiro(numero(t, 0, "PESO_BRUTO")));
    rd.print(42, 63, QStringLiteral("P.LIQ: ") + dinheiro(numero(t, 0, "PESO_LIQUIDO")));

    rd.print(44, 2, QStringLiteral("FATURA"), negrito);
    const dataset::Query& fatura = *lista.Q_Fatura;
    for (int i = 0; i < fatura.recordCount() && i < 6; ++i)
        rd.print(45 + i / 2, 2 + (i % 2) * 40,
                 texto(fatura, i, "NUMERO_TITULO").left(14) + QLatin1Char(' ') + texto(fatura, i, "VENCIMENTO") + QLatin1Char(' ')
                     + dinheiro(numero(fatura, i, "VALOR")));

    rd.print(49, 2, QStringLiteral("DADOS ADICIONAIS"), negrito);
    QStringList dados;
    const dataset::Query& acerto = *lista.Q_Acerto;
    if (acerto.isActive() && !acerto.isEmpty()) {
        if (!texto(acerto, 0, "NFP").isEmpty())
            dados << QStringLiteral("NFP: ") + texto(acerto, 0, "NFP");
        if (lista.VerificaDestacaFunrural() == 1)
            dados << QStringLiteral("FUNRURAL %1% : %2").arg(format::formatFloat(QStringLiteral("0.##"), numero(acerto, 0, "ALIQUOTA_FUNRURAL")),
                                                              dinheiro(numero(acerto, 0, "VALOR_FUNRURAL")));
        if (numero(acerto, 0, "VALOR_ADIANTAMENTO") > 0)
            dados << QStringLiteral("ADIANTAMENTO: ") + dinheiro(numero(acerto, 0, "VALOR_ADIANTAMENTO"));
        dados << QStringLiteral("VALOR LIQUIDO: ") + dinheiro(numero(acerto, 0, "VALOR_LIQUIDO"));
    }
    const dataset::Query& retencoes = *lista.Q_ImpostoRenda;
    if (numero(retencoes, 0, "IRRF") > 0 || numero(retencoes, 0, "CSLL") > 0) {
        dados << QStringLiteral("IRRF: %1  CSLL: %2").arg(dinheiro(numero(retencoes, 0, "IRRF")), dinheiro(numero(retencoes, 0, "CSLL")));
        dados << texto(retencoes, 0, "TEXTO");
    }
    if (numero(retencoes, 0, "INSS") > 0)
        dados << QStringLiteral("INSS: ") + dinheiro(numero(retencoes, 0, "INSS"));
    const QString observacoes = texto(n, 0, "OBSERVACOES").simplified();
    for (int i = 0; i < observacoes.size() && dados.size() < 12; i += 78)
        dados << observacoes.mid(i, 78);
    for (int i = 0; i < dados.size() && i < 12; ++i)
        rd.print(50 + i, 2, dados.at(i).left(78));
    rd.close();
}

void ImprimeNotaServicoGado(TF_NotaEntrada& lista, double sequencialNotaEntrada)
{
    MontaNotaServicoGado(lista, sequencialNotaEntrada);
    lista.RDprint.setup();
}

void RegistraRotinaNotaGado()
{
    RegistraRotinaImpressaoNota(QString::fromLatin1(kRotinaNotaServicoGado), &ImprimeNotaServicoGado);
}

} // namespace trelm::payables
