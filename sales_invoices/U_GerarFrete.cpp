#include "sales_invoices/U_GerarFrete.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFretes.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {

constexpr int kAlturaJanela = 536;

QVariant primeiro(const db::Result& r) { return r.rowCount() ? r.value(0, 0) : QVariant(); }

double numero(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? 0 : format::toFloat(t);
}

// An amount the clerk typed: a dot only between thousands; a bad one is refused naming its field.
double valorDigitado(const QLineEdit* e, const QString& campo) { return format::toAmount(e->text(), campo); }

void poeNumero(QLineEdit* e, double v, int decimais)
{
    e->setText(format::formatFloat(decimais ? QStringLiteral(",0.") + QString(decimais, QLatin1Char('0')) : QStringLiteral("0"), v));
}

QLineEdit* edicao(QWidget* pai, const char* nome, bool somenteLeitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QString tipoFreteTexto(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("CARNE");
    case 2:
        return QStringLiteral("FARINHA");
    case 3:
        return QStringLiteral("SEBO");
    default:
        return QString();
    }
}

} // namespace

TF_GerarFrete::TF_GerarFrete(TF_Nota_Faturada& notas, QWidget* parent)
    : TF_Single_Form(parent)
    , notas_(notas)
{
    setObjectName(QStringLiteral("F_GerarFrete"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloGerarFrete));
    resize(640, kAlturaJanela);
    B_GerarFrete = NovoBotao(ToolBar1, QStringLiteral("B_GerarFrete"), QStringLiteral("Gerar Frete"), QString(), [this] { B_GerarFreteClick(); });
    Q_FretePedidoAutomatico = new dataset::Query(&Database1(), this);
    Q_FretePedidoAutomatico->setObjectName(QStringLiteral("Q_FretePedidoAutomatico"));
    Q_FretePedidoAutomatico->setSql(sales_invoices::SqlFretePedidoAutomatico());
    auto botao = [this](const char* nome, std::function<void()> acao) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Pesquisa (F3)"));
        connect(b, &QToolButton::clicked, this, ui::guarded(std::move(acao)));
        return b;
    };

    auto* corpo = new QVBoxLayout(Corpo);
    GroupRemetente = new QGroupBox(QStringLiteral("Remetente"), Corpo);
    auto* gr = new QHBoxLayout(GroupRemetente);
    NumEdit1 = edicao(GroupRemetente, "NumEdit1");
    B_Remetente = botao("B_Remetente", [this] { PesquisaRemetente(); });
    lbRemetente = rotulo(GroupRemetente, "lbRemetente");
    lbUF = rotulo(GroupRemetente, "lbUF");
    gr->addWidget(new QLabel(QStringLiteral("Entidade"), GroupRemetente));
    gr->addWidget(NumEdit1);
    gr->addWidget(B_Remetente);
    gr->addWidget(lbRemetente, 1);
    gr->addWidget(new QLabel(QStringLiteral("UF"), GroupRemetente));
    gr->addWidget(lbUF);
    corpo->addWidget(GroupRemetente);

    GroupManual = new QGroupBox(QString::fromUtf8("Composição do Frete"), Corpo);
    GroupManual->setObjectName(QStringLiteral("GroupManual"));
    auto* gm = new QGridLayout(GroupManual);
    NumEdit2 = edicao(GroupManual, "NumEdit2");
    B_Preco = botao("B_Preco", [this] { PesquisaPreco(); });
    lbPreco = rotulo(GroupManual, "lbPreco");
    lbTipoFrete = rotulo(GroupManual, "lbTipoFrete");
    NumEdit6 = edicao(GroupManual, "NumEdit6");
    NumEdit3 = edicao(GroupManual, "NumEdit3");
    B_Natureza = botao("B_Natureza", [this] { PesquisaNatureza(NumEdit3, lbNatureza); });
    lbNatureza = rotulo(GroupManual, "lbNatureza");
    NumEdit4 = edicao(GroupManual, "NumEdit4", true);
    NumEdit5 = edicao(GroupManual, "NumEdit5");
    NumEdit7 = edicao(GroupManual, "NumEdit7", true);
    Edit1 = edicao(GroupManual, "Edit1");
    B_Transportadora = botao("B_Transportadora", [this] { PesquisaTransportadora(); });
    lbTransportadora = rotulo(GroupManual, "lbTransportadora");
    RG_QuemPaga = new QButtonGroup(this);
    auto* pago = new QRadioButton(QStringLiteral("Pago"), GroupManual);
    auto* aPagar = new QRadioButton(QStringLiteral("A Pagar"), GroupManual);
    RG_QuemPaga->addButton(pago, 0);
    RG_QuemPaga->addButton(aPagar, 1);
    int l = 0;
    auto linha = [&](const char* texto, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        gm->addWidget(new QLabel(QString::fromUtf8(texto), GroupManual), l, 0);
        gm->addWidget(a, l, 1);
        if (b)
            gm->addWidget(b, l, 2);
        if (c)
            gm->addWidget(c, l, 3);
        ++l;
    };
    linha("Preço Frete", NumEdit2, B_Preco, lbPreco);
    linha("Tipo Frete", lbTipoFrete);
    linha("Valor / Tonelada", NumEdit6);
    linha("Natureza Carga", NumEdit3, B_Natureza, lbNatureza);
    linha("Peso Notas", NumEdit4);
    linha("Considerar Peso", NumEdit5);
    linha("Qtde Itens", NumEdit7);
    linha("Transportadora", Edit1, B_Transportadora, lbTransportadora);
    linha("Frete", pago, aPagar);
    gm->setColumnStretch(3, 1);
    corpo->addWidget(GroupManual);

    GroupAutomatico = new QGroupBox(QString::fromUtf8("Composição do Frete"), Corpo);
    GroupAutomatico->setObjectName(QStringLiteral("GroupAutomatico"));
    auto* ga = new QGridLayout(GroupAutomatico);
    RG_TipoFrete = new QButtonGroup(this);
    const char* tipos[] = {"Carne", "Farinha", "Sebo"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(tipos[i]), GroupAutomatico);
        RG_TipoFrete->addButton(r, i);
        ga->addWidget(r, 0, 1 + i);
    }
    ga->addWidget(new QLabel(QStringLiteral("Tipo Frete"), GroupAutomatico), 0, 0);
    NumEdit9 = edicao(GroupAutomatico, "NumEdit9");
    B_NaturezaAutomatica = botao("B_NaturezaAutomatica", [this] { PesquisaNatureza(NumEdit9, lbNaturezaAutomatica); });
    lbNaturezaAutomatica = rotulo(GroupAutomatico, "lbNaturezaAutomatica");
    ga->addWidget(new QLabel(QStringLiteral("Natureza Carga"), GroupAutomatico), 1, 0);
    ga->addWidget(NumEdit9, 1, 1);
    ga->addWidget(B_NaturezaAutomatica, 1, 2);
    ga->addWidget(lbNaturezaAutomatica, 1, 3);
    corpo->addWidget(GroupAutomatico);

    auto* go = new QGroupBox(QString::fromUtf8("Observações"), Corpo);
    auto* gol = new QVBoxLayout(go);
    Memo1 = new QPlainTextEdit(go);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // At most 200 characters typed (the remark buttons may add more; the documents keep 200).
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (!observacaoDoPrograma_ && t.size() > 200) {
            const QSignalBlocker bloqueio(Memo1);
            Memo1->setPlainText(t.left(200));
            Memo1->moveCursor(QTextCursor::End);
        }
    });
    B_ObservacaoPadrao = new QToolButton(go);
    B_ObservacaoPadrao->setObjectName(QStringLiteral("B_ObservacaoPadrao"));
    B_ObservacaoPadrao->setText(QString::fromUtf8("Insere Observação Padrão (F8)"));
    B_ObservacaoTransporte = new QToolButton(go);
    B_ObservacaoTransporte->setObjectName(QStringLiteral("B_ObservacaoTransporte"));
    B_ObservacaoTransporte->setText(QString::fromUtf8("Insere Observação de Transporte"));
    connect(B_ObservacaoPadrao, &QToolButton::clicked, this, ui::guarded([this] { InsereObservacaoPadrao(); }));
    connect(B_ObservacaoTransporte, &QToolButton::clicked, this, ui::guarded([this] { InsereObservacaoTransporte(); }));
    auto* botoesObs = new QHBoxLayout;
    botoesObs->addWidget(B_ObservacaoPadrao);
    botoesObs->addWidget(B_ObservacaoTransporte);
    botoesObs->addStretch(1);
    gol->addWidget(Memo1);
    gol->addLayout(botoesObs);
    corpo->addWidget(go, 1);
    sales_invoices::TeclaNoCampo(Memo1, Qt::Key_F8, [this] { InsereObservacaoPadrao(); });

    sales_invoices::TeclaNoCampo(NumEdit1, Qt::Key_F3, [this] { PesquisaRemetente(); });
    sales_invoices::TeclaNoCampo(NumEdit2, Qt::Key_F3, [this] { PesquisaPreco(); });
    sales_invoices::TeclaNoCampo(NumEdit3, Qt::Key_F3, [this] { PesquisaNatureza(NumEdit3, lbNatureza); });
    sales_invoices::TeclaNoCampo(NumEdit9, Qt::Key_F3, [this] { PesquisaNatureza(NumEdit9, lbNaturezaAutomatica); });
    sales_invoices::TeclaNoCampo(Edit1, Qt::Key_F3, [this] { PesquisaTransportadora(); });
    connect(NumEdit1, &QLineEdit::editingFinished, this, ui::guarded([this] { NumEdit1Exit(); }));
    connect(NumEdit2, &QLineEdit::editingFinished, this, ui::guarded([this] { NumEdit2Exit(); }));
    connect(NumEdit3, &QLineEdit::editingFinished, this, ui::guarded([this] { NaturezaExit(NumEdit3, lbNatureza); }));
    connect(NumEdit9, &QLineEdit::editingFinished, this, ui::guarded([this] { NaturezaExit(NumEdit9, lbNaturezaAutomatica); }));
    connect(Edit1, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit1Exit(); }));

    // The loading comes from the invoicing window; without one, from the current note.
    const dataset::Query& q = *notas_.Q_Nota_Fiscal;
    empresa = q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : QVariant();
    sequencialRomaneio = F_Faturamento() ? F_Faturamento()->carregamento().SEQUENCIAL_ROMANEIO
                                         : (q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value() : QVariant());
}

void TF_GerarFrete::ModoAutomatico(bool a)
{
    automatico = a;
    GroupManual->setVisible(!a);
    GroupAutomatico->setVisible(a);
    resize(width(), kAlturaJanela - (a ? GroupManual->sizeHint().height() : GroupAutomatico->sizeHint().height()));
}

void TF_GerarFrete::FormShow()
{
    TF_Single_Form::FormShow();
    const QVariant modo = primeiro(Database1().execute(
        QStringLiteral("SELECT CALCULA_FRETE_AUTOMATICO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        param({{"EMPRESA", empresa}})));
    RG_TipoFrete->button(0)->setChecked(true);
    double pesoNotas = 0, quantidade = 0;
    const QList<int> linhas = notas_.linhasSelecionadas();
    const bool automatico = modo.toDouble() != 0;
    if (automatico)
        LimpaClausulaIn(0);
    for (int linha : linhas) {
        const auto p = sales_invoices::PesoNotaSaida(Database1(), notas_.Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
        quantidade += p.quantidade;
        pesoNotas += p.peso;
        if (automatico) {
            const QVariant pedido = notas_.Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SEQUENCIAL_PEDIDO"));
            if (!pedido.isNull())
                InsereClausulaIn(0, pedido.toDouble());
        }
    }
    poeNumero(NumEdit7, quantidade, 3);
    if (automatico) {
        const sales_invoices::FretePedidos f = sales_invoices::FretePedidoAutomatico(*Q_FretePedidoAutomatico, sequencialRomaneio);
        poeNumero(NumEdit4, f.pesoBrutoTotal, 3);
        poeNumero(NumEdit5, f.pesoBrutoTotal, 3);
        poeNumero(NumEdit6, f.valorFreteTotal, 2);
        Edit1->setText(f.transportadora.isNull() ? QString() : QString::number(f.transportadora.toLongLong()));
        Edit1Exit();
    } else {
        poeNumero(NumEdit4, pesoNotas, 3);
        poeNumero(NumEdit5, pesoNotas, 3);
    }
    ModoAutomatico(automatico);

    const QVariant frete = F_Faturamento() ? F_Faturamento()->carregamento().FRETE : QVariant();
    RG_QuemPaga->button(frete.toString() == QLatin1String("E") ? 0 : 1)->setChecked(true);

    const QVariant propria = sales_invoices::EntidadePropriaEmpresa(Database1(), empresa);
    if (!propria.isNull()) {
        NumEdit1->setText(QString::number(propria.toLongLong()));
        NumEdit1Exit();
        NumEdit1->setEnabled(false);
        B_Remetente->setEnabled(false);
    }
}

void TF_GerarFrete::NumEdit1Exit()
{
    const double id = numero(NumEdit1);
    if (id == 0) {
        lbRemetente->clear();
        lbUF->clear();
        return;
    }
    lbRemetente->setText(BuscaCampo("TRELM_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", id).toString());
    lbUF->setText(primeiro(Database1().execute(QStringLiteral("SELECT CI.UF FROM TRELM_FIN.CLIENTE C\n"
                                                             "  JOIN TRELM_FIN.CEP CE ON CE.CEP = C.CEP\n"
                                                             "  JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                                             " WHERE C.ID_ENTIDADE = :ID_ENTIDADE"),
                                              param({{"ID_ENTIDADE", id}})))
                      .toString());
}

bool TF_GerarFrete::NumEdit2Exit()
{
    const double id = numero(NumEdit2);
    if (id == 0) {
        lbPreco->clear();
        lbTipoFrete->clear();
        poeNumero(NumEdit6, 0, 2);
        return true;
    }
    const db::Result r = Database1().execute(QStringLiteral("SELECT COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE FROM TRELM_PEC.PRECO_FRETE\n"
                                                            " WHERE ID_PRECO_FRETE = :ID AND CODIGO_EMPRESA = :EMPRESA"),
                                             param({{"ID", id}, {"EMPRESA", empresa}}));
    if (r.rowCount() == 0) {
        ui::error(QString::fromUtf8("Código preço frete inválido!"));
        NumEdit2->setFocus();
        return false;
    }
    lbPreco->setText(r.value(0, 0).toString());
    lbTipoFrete->setText(tipoFreteTexto(r.value(0, 1).toInt()));
    poeNumero(NumEdit6, r.value(0, 2).toDouble(), 2);
    return true;
}

void TF_GerarFrete::NaturezaExit(QLineEdit* edit, QLabel* descricao)
{
    const double id = numero(edit);
    descricao->setText(id == 0 ? QString() : BuscaCampo("TRELM_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "", id).toString());
}

void TF_GerarFrete::Edit1Exit()
{
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        lbTransportadora->clear();
        return;
    }
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO FROM TRELM_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO"),
        param({{"CODIGO", double(format::toInt(t))}}));
    if (r.rowCount())
        lbTransportadora->setText(r.value(0, 0).toString());
}

void TF_GerarFrete::PesquisaRemetente()
{
    if (!B_Remetente->isEnabled())
        return;
    TF_PesquisaGlobal2 pesquisa(this);
    db::Params p;
    p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    const QVariant v = pesquisa.Open(QString::fromUtf8(sales_invoices::kSqlListaEntidades), 1, 2, 1, pgWordSearch, p);
    if (v.isNull())
        return;
    NumEdit1->setText(v.toString());
    NumEdit1Exit();
}

void TF_GerarFrete::PesquisaPreco()
{
    TF_PesquisaGlobal2 pesquisa(this);
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float);
    const QVariant v = pesquisa.Open(QString::fromUtf8(sales_invoices::kSqlListaPrecoFrete), 1, 2, 1, pgWordSearch, p);
    if (v.isNull())
        return;
    NumEdit2->setText(v.toString());
    NumEdit2Exit();
}

void TF_GerarFrete::PesquisaNatureza(QLineEdit* edit, QLabel* descricao)
{
    TF_PesquisaGlobal2 pesquisa(this);
    const QVariant v = pesquisa.Open(QString::fromUtf8(sales_invoices::kSqlListaNaturezaCarga), 1, 2, 1, pgWordSearch);
    if (v.isNull())
        return;
    edit->setText(v.toString());
    NaturezaExit(edit, descricao);
}

void TF_GerarFrete::PesquisaTransportadora()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.WordSearch = true;
    pesquisa.Query.setSql(QString::fromUtf8("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM TRELM_VEN.TRANSPORTADORA"
                                            " WHERE ACEITA_OBS_SUBCONTRATO = 1 AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL"));
    pesquisa.ResultField = 2;
    const QVariant v = pesquisa.Open();
    if (v.isNull())
        return;
    Edit1->setText(QString::number(v.toLongLong()));
    Edit1Exit();
}

void TF_GerarFrete::InsereObservacaoPadrao()
{
    const QString padrao = primeiro(Database1().execute(
                                        QStringLiteral("SELECT OBSERVACAO_CTRC FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                        param({{"EMPRESA", empresa}})))
                               .toString();
    defineObservacao(padrao);
    if (padrao.isEmpty())
        ui::error(QString::fromUtf8("Observação não cadastrada"));
}

void TF_GerarFrete::InsereObservacaoTransporte()
{
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        ui::warning(QStringLiteral("Informe a Transportadora!"));
        Edit1->setFocus();
        return;
    }
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO FROM TRELM_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO"),
        param({{"CODIGO", double(format::toInt(t))}}));
    if (r.rowCount() == 0 || r.value(0, 1).toInt() == 0) {
        ui::information(QString::fromUtf8("Observação não permitida para esta Transportadora! "));
        Edit1->setFocus();
        return;
    }
    const db::Result v = Database1().execute(
        QStringLiteral("SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM TRELM_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
        param({{"ROMANEIO", sequencialRomaneio}}));
    auto campo = [&v](int c) { return v.rowCount() ? v.value(0, c).toString() : QString(); };
    defineObservacao(sales_invoices::ObservacaoTransporte(Memo1->toPlainText(), r.value(0, 0).toString(), campo(0), campo(1), campo(2)));
}

void TF_GerarFrete::defineObservacao(const QString& texto)
{
    observacaoDoPrograma_ = true;
    Memo1->setPlainText(texto);
    observacaoDoPrograma_ = false;
}

sales_invoices::DadosGerarFrete TF_GerarFrete::Dados() const
{
    sales_invoices::DadosGerarFrete d;
    d.automatico = automatico;
    d.sequencialRomaneio = sequencialRomaneio;
    d.remetente = numero(NumEdit1);
    d.precoFrete = numero(NumEdit2);
    d.naturezaManual = numero(NumEdit3);
    d.naturezaAutomatica = numero(NumEdit9);
    d.quemPaga = RG_QuemPaga->checkedId() < 0 ? 1 : RG_QuemPaga->checkedId();
    d.observacao = Memo1->toPlainText();
    d.transportadora = Edit1->text();
    d.considerarPeso = valorDigitado(NumEdit5, QStringLiteral("Considerar Peso"));
    d.valorFrete = valorDigitado(NumEdit6, QStringLiteral("Valor / Tonelada"));
    d.pesoNota = valorDigitado(NumEdit4, QStringLiteral("Peso Notas"));
    d.tipoFreteAutomatico = std::max(RG_TipoFrete->checkedId(), 0);
    return d;
}

void TF_GerarFrete::B_GerarFreteClick()
{
    // The documents keep 200 characters of the remark: a longer one would be cut without a word.
    if (const qsizetype tamanho = Memo1->toPlainText().size(); tamanho > 200) {
        ui::warning(QString::fromUtf8("A observação tem %1 caracteres e o frete guarda no máximo 200. Encurte a observação antes de gerar o frete.")
                        .arg(tamanho));
        Memo1->setFocus();
        return;
    }
    const db::Params argumentos = sales_invoices::ArgumentosGerarFrete(Dados());
    LimpaClausulaIn(1);
    for (int linha : notas_.linhasSelecionadas())
        InsereClausulaIn(1, notas_.Q_Nota_Fiscal->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble());
    // An error leaves this window open with what was typed.
    Database1().execute(QString::fromLatin1(sales_invoices::kBlocoGerarFrete), argumentos);
    {
        TF_Fretes_CTRC fretes;
        ui::showModal(fretes);
    }
    close();
}

} // namespace trelm
