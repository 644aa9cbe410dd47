#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

namespace {
const char* const kLegendasOrigem[] = {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas",
                                       "Previsões", "Acadêmico", "Conversão", "Folha Pagamento"};
const char* const kValoresOrigem = "MTADPCOL";
} // namespace

QStringList TF_Titulo_Pagar_Detalhe::ValoresOrigem(bool academico)
{
    QStringList v;
    for (const char c : QByteArray(kValoresOrigem))
        if (c != 'C' || academico)
            v << QString(QLatin1Char(c));
    return v;
}

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista, QWidget* parent)
    : TF_DetailGrid2(parent)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    resize(900, 620);
    academico_ = Database1Registrado() && BuscaConfig("utiliza_academico").toInt() == 1;
    dataset::Query* q = lista.Q_TituloPagar;

    auto* corpo = new QVBoxLayout(Corpo);
    const auto edita = [&](const char* nome, bool somenteLeitura = false) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QLatin1String(nome));
        if (somenteLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    const auto data = [&](const char* nome) {
        auto* d = new QDateEdit(Corpo);
        d->setObjectName(QLatin1String(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };

    auto* topo = new QHBoxLayout();
    corpo->addLayout(topo);
    auto* cabecalho = new QFormLayout();
    topo->addLayout(cabecalho, 1);
    DBText1 = edita("DBText1", true);
    cabecalho->addRow(QStringLiteral("Chave"), DBText1);
    DBEdit20 = edita("DBEdit20");
    cabecalho->addRow(QStringLiteral("Empresa"), DBEdit20);
    DBEdit13 = edita("DBEdit13");
    cabecalho->addRow(QStringLiteral("Local"), DBEdit13);
    DBEdit1 = edita("DBEdit1");
    cabecalho->addRow(QStringLiteral("Número"), DBEdit1);
    DBEdit2 = edita("DBEdit2");
    cabecalho->addRow(QStringLiteral("Fornecedor"), DBEdit2);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), Corpo);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    auto* origens = new QVBoxLayout(RG_Origem);
    GrupoOrigem = new QButtonGroup(RG_Origem);
    QVariantList valores;
    int id = 0;
    for (int i = 0; i < 8; ++i) {
        if (kValoresOrigem[i] == 'C' && !academico_)
            continue;
        auto* r = new QRadioButton(QString::fromUtf8(kLegendasOrigem[i]), RG_Origem);
        r->setObjectName(QStringLiteral("RG_Origem_%1").arg(id));
        origens->addWidget(r);
        GrupoOrigem->addButton(r, id++);
        ItensOrigem << r;
        valores << QString(QLatin1Char(kValoresOrigem[i]));
    }
    // No window of this module opens the editor for a supplier advance.
    ItensOrigem[2]->setEnabled(false);
    topo->addWidget(RG_Origem);

    b_parcela = new QPushButton(QStringLiteral("Parcelas"), Corpo);
    b_parcela->setObjectName(QStringLiteral("b_parcela"));
    b_parcela->setAutoDefault(false);
    corpo->addWidget(b_parcela, 0, Qt::AlignLeft);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto* doc = new QGridLayout(TabSheet1);
    int linha = 0, coluna = 0;
    const auto poe = [&](const QString& rotulo, QWidget* w) {
        w->setParent(TabSheet1);
        auto* f = new QFormLayout();
        f->addRow(rotulo, w);
        doc->addLayout(f, linha, coluna);
        if (++coluna == 3) {
            coluna = 0;
            ++linha;
        }
    };
    DBDateEdit1 = data("DBDateEdit1");
    DBDateEdit1->setEnabled(false);
    poe(QStringLiteral("Emissão"), DBDateEdit1);
    DBDateEdit2 = data("DBDateEdit2");
    poe(QStringLiteral("Vencimento Original"), DBDateEdit2);
    DBDateEdit3 = data("DBDateEdit3");
    poe(QStringLiteral("Vencimento"), DBDateEdit3);
    DBEdit7 = edita("DBEdit7");
    poe(QStringLiteral("Valor"), DBEdit7);
    DBEdit4 = edita("DBEdit4");
    poe(QStringLiteral("Moeda"), DBEdit4);
    AdrockDBCalcEdit4 = edita("AdrockDBCalcEdit4");
    poe(QStringLiteral("Desconto"), AdrockDBCalcEdit4);
    DBComboBox1 = new QComboBox(Corpo);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    poe(QString(), DBComboBox1);
    DBDateEdit4 = data("DBDateEdit4");
    poe(QStringLiteral("Até"), DBDateEdit4);
    DBEdit16 = edita("DBEdit16");
    poe(QStringLiteral("Desconto Diário"), DBEdit16);
    DBEdit8 = edita("DBEdit8");
    poe(QStringLiteral("Multa"), DBEdit8);
    dbMultaPerc = edita("dbMultaPerc");
    poe(QStringLiteral("%"), dbMultaPerc);
    DBEdit9 = edita("DBEdit9");
    poe(QStringLiteral("Mora Diária"), DBEdit9);
    dbMoraPerc = edita("dbMoraPerc");
    poe(QStringLiteral("%"), dbMoraPerc);
    DBEdit12 = edita("DBEdit12");
    poe(QStringLiteral("Valor Juros"), DBEdit12);
    DBEdit14 = edita("DBEdit14");
    poe(QStringLiteral("Despesas"), DBEdit14);
    DBText26 = edita("DBText26", true);
    poe(QStringLiteral("Abatimento"), DBText26);
    dbEdtTaxaBoleto = edita("dbEdtTaxaBoleto");
    poe(QStringLiteral("Taxa de Boleto"), dbEdtTaxaBoleto);
    DBText7 = edita("DBText7", true);
    poe(QStringLiteral("Valor Atualizado"), DBText7);
    edmObservacao = new QPlainTextEdit(TabSheet1);
    edmObservacao->setObjectName(QStringLiteral("edmObservacao"));
    doc->addWidget(edmObservacao, linha + 1, 0, 1, 3);

    using ui::FieldBinding;
    FieldBinding::numericEdit(DBText1, q, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    FieldBinding::numericEdit(DBEdit20, q, QStringLiteral("CODIGO_EMPRESA"));
    FieldBinding::numericEdit(DBEdit13, q, QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    FieldBinding::lineEdit(DBEdit1, q, QStringLiteral("NUMERO_TITULO"));
    FieldBinding::numericEdit(DBEdit2, q, QStringLiteral("CODIGO_FORNECEDOR"));
    FieldBinding::radioGroup(GrupoOrigem, RG_Origem, q, QStringLiteral("ORIGEM"), valores);
    FieldBinding::dateEdit(DBDateEdit1, q, QStringLiteral("DATA_EMISSAO"));
    FieldBinding::dateEdit(DBDateEdit2, q, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    FieldBinding::dateEdit(DBDateEdit3, q, QStringLiteral("DATA_VENCIMENTO"));
    FieldBinding::numericEdit(DBEdit7, q, QStringLiteral("VALOR"));
    FieldBinding::numericEdit(DBEdit4, q, QStringLiteral("CODIGO_INDICE"));
    FieldBinding::numericEdit(AdrockDBCalcEdit4, q, QStringLiteral("DESCONTO"));
    FieldBinding::comboBox(DBComboBox1, q, QStringLiteral("DESC_TIPO_DESCONTO"), {QStringLiteral("%"), QStringLiteral("$")});
    FieldBinding::dateEdit(DBDateEdit4, q, QStringLiteral("DATA_DESCONTO"));
    FieldBinding::numericEdit(DBEdit16, q, QStringLiteral("DESCONTO_DIARIO"));
    FieldBinding::numericEdit(DBEdit8, q, QStringLiteral("MULTA"));
    FieldBinding::numericEdit(dbMultaPerc, q, QStringLiteral("JUROS_MULTA"));
    FieldBinding::numericEdit(DBEdit9, q, QStringLiteral("MORA_DIARIA"));
    FieldBinding::numericEdit(dbMoraPerc, q, QStringLiteral("JUROS_MORA"));
    FieldBinding::numericEdit(DBEdit12, q, QStringLiteral("VALOR_JUROS"));
    FieldBinding::numericEdit(DBEdit14, q, QStringLiteral("DESPESAS"));
    FieldBinding::numericEdit(DBText26, q, QStringLiteral("ABATIMENTO"));
    FieldBinding::numericEdit(dbEdtTaxaBoleto, q, QStringLiteral("TAXA_BOLETO"));
    FieldBinding::numericEdit(DBText7, q, QStringLiteral("VALOR_ATUALIZADO"));
    FieldBinding::memo(edmObservacao, q, QStringLiteral("OBSERVACAO"));
    FirstTabField = DBEdit20;

    using payables::EncargosTituloPagar;
    DefineOnExit(dbMultaPerc, [this](QWidget*) { saiEncargo(payables::SaiPercentualMulta); });
    DefineOnExit(dbMoraPerc, [this](QWidget*) {
        // Outside edit nothing runs, not even the recomputation.
        if (emEdicao())
            saiEncargo(payables::SaiPercentualMora);
    });
    DefineOnExit(DBEdit12, [this](QWidget*) {
        if (emEdicao())
            saiEncargo(payables::SaiValorJuros);
    });
    DefineOnExit(DBEdit16, [this](QWidget*) {
        if (emEdicao())
            saiEncargo(payables::SaiDescontoDiario);
    });
    DefineOnExit(AdrockDBCalcEdit4, [this](QWidget*) {
        if (!emEdicao())
            return;
        saiEncargo(payables::SaiDesconto);
        const bool comDesconto = MainTable->fieldByName(QStringLiteral("DESCONTO")).asFloat() != 0;
        DBDateEdit4->setEnabled(comDesconto);
        DBComboBox1->setEnabled(comDesconto);
        (comDesconto ? static_cast<QWidget*>(DBComboBox1) : DBEdit16)->setFocus();
    });
    DefineOnExit(DBEdit8, [this](QWidget*) {
        verificaDataDesconto();
        Calcula_Valor_Liquido();
    });
    DefineOnExit(DBDateEdit4, [this](QWidget*) {
        verificaDataDesconto();
        Calcula_Valor_Liquido();
    });
    DefineOnExit(DBEdit9, [this](QWidget*) { Calcula_Valor_Liquido(); });
    DefineOnExit(DBEdit1, [this](QWidget*) {
        if (!emEdicao())
            return;
        dataset::Field& numero = MainTable->fieldByName(QStringLiteral("NUMERO_TITULO"));
        const QString normalizado = payables::NormalizaNumeroTitulo(numero.asString());
        if (normalizado != numero.asString())
            numero.setValue(normalizado);
    });
    DefineOnExit(dbEdtTaxaBoleto, [this](QWidget*) {
        if (emEdicao() && MainTable->fieldByName(QStringLiteral("TAXA_BOLETO")).asFloat() != 0)
            Calcula_Valor_Liquido();
    });
    DefineOnExit(DBEdit7, [this](QWidget*) {
        saiEncargo(payables::SaiPercentualMulta);
        if (emEdicao())
            saiEncargo(payables::SaiPercentualMora);
    });
    connect(b_parcela, &QPushButton::clicked, this, ui::guarded([] {
                payables::JanelaIndisponivel(QStringLiteral("Gerar Parcelas Contas Pagar"));
            }));
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

bool TF_Titulo_Pagar_Detalhe::emEdicao() const
{
    return MainTable
        && (MainTable->state() == dataset::State::Edit || MainTable->state() == dataset::State::Insert);
}

payables::EncargosTituloPagar TF_Titulo_Pagar_Detalhe::encargos() const
{
    const auto num = [this](const char* c) { return MainTable->fieldByName(QLatin1String(c)).asFloat(); };
    payables::EncargosTituloPagar e;
    e.valor = num("VALOR");
    e.jurosMulta = num("JUROS_MULTA");
    e.multa = num("MULTA");
    e.jurosMora = num("JUROS_MORA");
    e.moraDiaria = num("MORA_DIARIA");
    e.valorJuros = num("VALOR_JUROS");
    e.desconto = num("DESCONTO");
    const dataset::Field& d = MainTable->fieldByName(QStringLiteral("DATA_DESCONTO"));
    e.dataDesconto = d.isNull() ? QDate() : d.asDateTime().date();
    e.descontoDiario = num("DESCONTO_DIARIO");
    return e;
}

void TF_Titulo_Pagar_Detalhe::gravaEncargos(const payables::EncargosTituloPagar& e)
{
    const payables::EncargosTituloPagar antes = encargos();
    const auto poe = [this](const char* c, double antes, double depois) {
        if (antes != depois)
            MainTable->fieldByName(QLatin1String(c)).setAsFloat(depois);
    };
    poe("MULTA", antes.multa, e.multa);
    poe("JUROS_MORA", antes.jurosMora, e.jurosMora);
    poe("MORA_DIARIA", antes.moraDiaria, e.moraDiaria);
    poe("VALOR_JUROS", antes.valorJuros, e.valorJuros);
    poe("DESCONTO", antes.desconto, e.desconto);
    poe("DESCONTO_DIARIO", antes.descontoDiario, e.descontoDiario);
    if (antes.dataDesconto != e.dataDesconto)
        MainTable->fieldByName(QStringLiteral("DATA_DESCONTO"))
            .setValue(e.dataDesconto.isValid() ? QVariant(QDateTime(e.dataDesconto, QTime(0, 0))) : QVariant());
}

void TF_Titulo_Pagar_Detalhe::saiEncargo(void (*regra)(payables::EncargosTituloPagar&))
{
    if (!MainTable)
        return;
    if (emEdicao()) {
        payables::EncargosTituloPagar e = encargos();
        regra(e);
        gravaEncargos(e);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::verificaDataDesconto()
{
    const dataset::Field& venc = MainTable->fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    const dataset::Field& desc = MainTable->fieldByName(QStringLiteral("DATA_DESCONTO"));
    if (venc.isNull() || desc.isNull()
        || payables::DataDescontoValida(venc.asDateTime().date(), desc.asDateTime().date()))
        return;
    ui::information(QString::fromUtf8(payables::kDataDescontoMaior));
    if (!emEdicao())
        MainTable->edit();
    desc.query().fieldByName(QStringLiteral("DATA_DESCONTO")).clear();
    if (DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    if (!emEdicao())
        return;
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT /* PRG #4044 */ TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:CHAVE, TRUNC(SYSDATE)) "
                       "VALOR_ATUALIZADO FROM DUAL"),
        db::Params().set(QStringLiteral("CHAVE"), MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value()));
    if (r.rowCount() > 0)
        MainTable->fieldByName(QStringLiteral("VALOR_ATUALIZADO")).setValue(r.value(0, 0));
    if (dataset::Field* liquido = MainTable->findField(QStringLiteral("VALOR_LIQUIDO")))
        liquido->setAsFloat(payables::CalculaValorAtualizado(payables::ValoresDoTitulo(*MainTable), QDate::currentDate()));
}

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    PageControl1->setCurrentWidget(TabSheet1);
    const bool comDesconto = MainTable && MainTable->fieldByName(QStringLiteral("DESCONTO")).asFloat() != 0;
    DBDateEdit4->setEnabled(comDesconto);
    DBComboBox1->setEnabled(comDesconto);
}

void TF_Titulo_Pagar_Detalhe::NovoRegistro(dataset::Query& titulo) { TF_DetailGrid2::NovoRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::AlteraRegistro(dataset::Query& titulo) { TF_DetailGrid2::AlteraRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::Visualiza(dataset::Query& titulo) { TF_DetailGrid2::ConsultaRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::ExcluiRegistro(dataset::Query& titulo) { TF_DetailGrid2::ExcluiRegistro(titulo); }

void TF_Titulo_Pagar_Detalhe::MostraNovo(dataset::Query& titulo)
{
    Adota(titulo);
    RestauraObjetos();
    SaveObjectsNow = false;
    MostraModal();
}

void TF_Titulo_Pagar_Detalhe::habilitaParcela(bool habilitado) { b_parcela->setEnabled(habilitado); }

void TF_Titulo_Pagar_Detalhe::focaDataDesconto()
{
    if (DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

void TF_Titulo_Pagar_Detalhe::desabilitaDataEmissao() { DBDateEdit1->setEnabled(false); }

void TF_Titulo_Pagar_Detalhe::habilitaOrigens(bool grupo) { RG_Origem->setEnabled(grupo); }

void TF_Titulo_Pagar_Detalhe::habilitaOrigem(payables::OrigemTitulo origem, bool habilitada)
{
    const QChar valor = QLatin1Char(kValoresOrigem[static_cast<int>(origem)]);
    const int posicao = int(ValoresOrigem(academico_).indexOf(QString(valor)));
    if (posicao >= 0)
        ItensOrigem[posicao]->setEnabled(habilitada);
}

} // namespace trelm
