#include "sales_invoices/U_Fretes_CTRC_Titulo.h"

#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/ConsultasTituloReceberCampos.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFretes.h"
#include "sales_invoices/U_Fretes_CTRC.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {

QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

QString texto(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0); }

// An account code as typed: a number, or the text itself (whose comparison with the numeric
// column then fails with the database's conversion error).
QVariant codigo(const QString& conta)
{
    bool numero = false;
    const double n = conta.trimmed().toDouble(&numero);
    return numero ? QVariant(n) : QVariant(conta.trimmed());
}

} // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC& fretes, const sales_invoices::CondicoesTitulo& condicoes)
    : TFilter(&fretes)
    , relogio([] { return DataServidor(); })
    , fretes_(fretes)
    , condicoes_(condicoes)
    , empresa_(fretes.EmpresaEscolhida())
{
    setObjectName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    setWindowTitle(QString::fromUtf8("Informações para o Título"));
    auto* corpo = new QVBoxLayout(Corpo);
    auto linhaCodigo = [&](QGridLayout* g, int linha, const char* rotulo, const char* nome, QLineEdit*& edit, QLabel*& descricao,
                           QToolButton*& botao) {
        auto* r = new QLabel(QString::fromUtf8(rotulo), Corpo);
        edit = new QLineEdit(Corpo);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setMaximumWidth(90);
        botao = new QToolButton(Corpo);
        botao->setText(QStringLiteral("..."));
        botao->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_Pesquisa"));
        descricao = new QLabel(Corpo);
        descricao->setMinimumWidth(240);
        r->setBuddy(edit);
        g->addWidget(r, linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(descricao, linha, 3);
        QLineEdit* e = edit;
        connect(botao, &QToolButton::clicked, this, ui::guarded([this, e] { Pesquisa(e); }));
        sales_invoices::TeclaNoCampo(e, Qt::Key_F3, [this, e] { Pesquisa(e); });
        return r;
    };
    auto linhaData = [&](QGridLayout* g, int linha, const char* nome, QDateEdit*& data) {
        auto* r = new QLabel(QStringLiteral("Vencimento"), Corpo);
        data = new QDateEdit(Corpo);
        data->setObjectName(QString::fromLatin1(nome));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        g->addWidget(r, linha, 0);
        g->addWidget(data, linha, 1, 1, 2);
        QDateEdit* d = data;
        connect(d, &QDateEdit::editingFinished, this, ui::guarded([this, d] { VencimentoExit(d); }));
        return r;
    };
    auto memo = [&](QGridLayout* g, int linha, const char* nome) {
        auto* m = new QPlainTextEdit(Corpo);
        m->setObjectName(QString::fromLatin1(nome));
        m->setMaximumHeight(60);
        // At most 1024 characters.
        connect(m, &QPlainTextEdit::textChanged, m, [m] {
            if (m->toPlainText().size() > 1024) {
                m->setPlainText(m->toPlainText().left(1024));
                m->moveCursor(QTextCursor::End);
            }
        });
        g->addWidget(new QLabel(QString::fromUtf8("Observação"), Corpo), linha, 0);
        g->addWidget(m, linha, 1, 1, 3);
        return m;
    };

    GroupPagar = new QGroupBox(QString::fromUtf8("Título a Pagar"), Corpo);
    GroupPagar->setObjectName(QStringLiteral("GroupPagar"));
    auto* gp = new QGridLayout(GroupPagar);
    linhaCodigo(gp, 0, "Objeto de Custo", "Edit1", Edit1, DescricaoObjetoPagar, BotaoObjetoPagar);
    linhaCodigo(gp, 1, "Conta Contábil", "Edit5", Edit5, DescricaoContaPagar, BotaoContaPagar);
    QLabel* rotuloVencimentoPagar = linhaData(gp, 2, "Vencimento_Pagar", Vencimento_Pagar);
    Memo1 = memo(gp, 3, "Memo1");
    corpo->addWidget(GroupPagar);

    GroupReceber = new QGroupBox(QString::fromUtf8("Título a Receber"), Corpo);
    GroupReceber->setObjectName(QStringLiteral("GroupReceber"));
    auto* gr = new QGridLayout(GroupReceber);
    linhaCodigo(gr, 0, "Objeto de Custo", "Edit2", Edit2, DescricaoObjetoReceber, BotaoObjetoReceber);
    linhaCodigo(gr, 1, "Espécie Cobrança", "Edit3", Edit3, DescricaoEspecie, BotaoEspecie);
    LabelContaReceber = linhaCodigo(gr, 2, "Conta Contábil", "Edit4", Edit4, DescricaoContaReceber, BotaoContaReceber);
    linhaData(gr, 3, "Vencimento_Receber", Vencimento_Receber);
    Memo2 = memo(gr, 4, "Memo2");
    corpo->addWidget(GroupReceber);

    connect(Edit1, &QLineEdit::editingFinished, this, ui::guarded([this] { ObjetoCustoExit(Edit1); }));
    connect(Edit2, &QLineEdit::editingFinished, this, ui::guarded([this] { ObjetoCustoExit(Edit2); }));
    connect(Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { EspecieExit(); }));
    connect(Edit4, &QLineEdit::editingFinished, this, ui::guarded([this] { ContaExit(QStringLiteral("R")); }));
    connect(Edit5, &QLineEdit::editingFinished, this, ui::guarded([this] { ContaExit(QStringLiteral("P")); }));

    // 1. The receivable account's caption follows the chart of accounts.
    planoUnificado_ = BuscaConfig("plano_contas_unificado").toInt();
    LabelContaReceber->setText(planoUnificado_ == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));

    // 2. The company's proposals; the receivable account by the sender's region.
    const QVariant idFrete = fretes.Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value();
    const db::Result parametros = Database1().execute(
        QStringLiteral("SELECT OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE, EMPENHO_RECEBER_FE_FRETE,\n"
                       "       EMPENHO_FRETE\n"
                       "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        param({{"EMPRESA", empresa_}}));
    if (parametros.rowCount() > 0) {
        Edit2->setText(texto(parametros.value(0, 0)));
        Edit3->setText(texto(parametros.value(0, 1)));
        Vencimento_Receber->setDate(fretes.vencimento_receber.date());
        Edit5->setText(texto(parametros.value(0, 4)));
        const db::Result regioes = Database1().execute(
            QStringLiteral("SELECT TO_CHAR(R.CODIGO_REGIAO_UF), TO_CHAR(D.CODIGO_REGIAO_UF)\n"
                           "  FROM TRELM_PEC.FRETE_CTRC F\n"
                           "  JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
                           "  JOIN TRELM_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
                           "  LEFT JOIN TRELM_MAT.ESTADO R ON R.UF = ER.UF\n"
                           "  LEFT JOIN TRELM_MAT.ESTADO D ON D.UF = ED.UF\n"
                           " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC"),
            param({{"ID_FRETE_CTRC", idFrete}}));
        if (regioes.rowCount() > 0)
            Edit4->setText(texto(parametros.value(0, regioes.value(0, 0).toString() == QLatin1String("DE") ? 2 : 3)));
    }

    // 3. The cargo nature fixes what it fills.
    const db::Result natureza = Database1().execute(
        QStringLiteral("SELECT NVL(INCLUI_TITULO_PAGAR, 0), CODIGO_EMPENHO_PAGAR, OBJETO_CUSTO_PAGAR, CODIGO_EMPENHO_RECEBER,\n"
                       "       OBJETO_CUSTO_RECEBER\n"
                       "  FROM TRELM_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA"),
        param({{"ID_NATUREZA_CARGA", fretes.Q_Fretes->fieldByName(QStringLiteral("ID_NATUREZA_CARGA")).value()}}));
    if (natureza.rowCount() > 0) {
        incluiTituloPagar_ = natureza.value(0, 0).toInt() == 1;
        const std::pair<QLineEdit*, int> fixos[] = {{Edit5, 1}, {Edit1, 2}, {Edit4, 3}, {Edit2, 4}};
        for (const auto& [edit, coluna] : fixos) {
            const bool fixo = !natureza.value(0, coluna).isNull();
            if (fixo)
                edit->setText(texto(natureza.value(0, coluna)));
            edit->setEnabled(!fixo);
            botaoDe(edit)->setEnabled(!fixo);
        }
        objetoPagarFixo_ = !natureza.value(0, 2).isNull();
        objetoReceberFixo_ = !natureza.value(0, 4).isNull();
    }

    // 4. Descriptions and checks of what was proposed.
    ObjetoCustoExit(Edit1);
    ObjetoCustoExit(Edit2);
    EspecieExit();
    ContaExit(QStringLiteral("R"));
    ContaExit(QStringLiteral("P"));

    // 5. Panels.
    const sales_invoices::PaineisTitulo p = sales_invoices::DecidePaineisTitulo(condicoes_, incluiTituloPagar_);
    GroupPagar->setVisible(p.pagar);
    GroupReceber->setVisible(p.receber);
    Vencimento_Pagar->setVisible(p.vencimentoPagar);
    rotuloVencimentoPagar->setVisible(p.vencimentoPagar);
    GroupPagar->setTitle(p.legendaPagar);
    if (p.vencimentoPagar)
        Vencimento_Pagar->setDate(fretes.vencimento_pagar.date());
    Altura = p.altura;
    setMinimumHeight(Altura);
}

QLineEdit* TF_Fretes_CTRC_Titulo::objetoDoLado(const QString& lado) const { return lado == QLatin1String("P") ? Edit1 : Edit2; }

QLabel* TF_Fretes_CTRC_Titulo::descricaoDe(QLineEdit* edit) const
{
    if (edit == Edit1)
        return DescricaoObjetoPagar;
    if (edit == Edit2)
        return DescricaoObjetoReceber;
    if (edit == Edit3)
        return DescricaoEspecie;
    return edit == Edit4 ? DescricaoContaReceber : DescricaoContaPagar;
}

QToolButton* TF_Fretes_CTRC_Titulo::botaoDe(QLineEdit* edit) const
{
    if (edit == Edit1)
        return BotaoObjetoPagar;
    if (edit == Edit2)
        return BotaoObjetoReceber;
    if (edit == Edit3)
        return BotaoEspecie;
    return edit == Edit4 ? BotaoContaReceber : BotaoContaPagar;
}

void TF_Fretes_CTRC_Titulo::trava(QLineEdit* edit, bool travado)
{
    edit->setReadOnly(travado);
    botaoDe(edit)->setEnabled(!travado);
}

void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const QString& lado, const QString& conta)
{
    const db::Result r = Database1().execute(receivables::SqlContaContabilTitulo(),
                                             param({{"CONTA", codigo(conta)}, {"EMPRESA", empresa_}}));
    if (lado == QLatin1String("P") ? objetoPagarFixo_ : objetoReceberFixo_)
        return;
    QLineEdit* objeto = objetoDoLado(lado);
    const int centro = r.rowCount() > 0 ? r.value(0, QStringLiteral("POSSUI_CENTRO_CUSTO")).toInt() : 0;
    const int objetos = r.rowCount() > 0 ? r.value(0, QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt() : 0;
    if (centro == 1 && objetos == 1) {
        objeto->setText(texto(r.value(0, QStringLiteral("CODIGO_OBJETO_CUSTO"))));
        descricaoDe(objeto)->setText(r.value(0, QStringLiteral("DESCRICAO")).toString());
        trava(objeto, true);
    } else if (centro != 0) {
        trava(objeto, false);
    } else {
        objeto->clear();
        descricaoDe(objeto)->clear();
        trava(objeto, true);
    }
}

void TF_Fretes_CTRC_Titulo::ObjetoCustoExit(QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty())
        return;
    const QVariant d = primeiro(Database1().execute(
        QStringLiteral("SELECT DESCRICAO FROM TRELM_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
        param({{"CODIGO", edit->text().trimmed().toDouble()}})));
    if (d.isNull()) {
        edit->clear();
        descricaoDe(edit)->clear();
        return;
    }
    descricaoDe(edit)->setText(d.toString());
}

void TF_Fretes_CTRC_Titulo::EspecieExit()
{
    if (Edit3->text().trimmed().isEmpty())
        return;
    const QVariant d = primeiro(Database1().execute(
        QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :CODIGO"),
        param({{"CODIGO", Edit3->text().trimmed().toDouble()}})));
    if (d.isNull()) {
        Edit3->clear();
        DescricaoEspecie->clear();
        return;
    }
    DescricaoEspecie->setText(d.toString());
}

void TF_Fretes_CTRC_Titulo::ContaExit(const QString& lado)
{
    QLineEdit* edit = lado == QLatin1String("P") ? Edit5 : Edit4;
    const QString conta = edit->text().trimmed();
    if (conta.isEmpty())
        return;
    const QVariant d = primeiro(Database1().execute(
        QStringLiteral("SELECT DESCRICAO FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"), param({{"CODIGO", codigo(conta)}})));
    if (d.isNull()) {
        edit->clear();
        descricaoDe(edit)->clear();
        return;
    }
    descricaoDe(edit)->setText(d.toString());
    if (planoUnificado_ == 1)
        verifica_conta_contabil(lado, conta);
    QString aviso;
    if (planoUnificado_ != 0) {
        const db::Result s = Database1().execute(receivables::SqlSituacaoContaContabil(), param({{"CONTA", codigo(conta)}, {"EMPRESA", empresa_}}));
        if (s.rowCount() == 0 || s.value(0, QStringLiteral("ATIVO")).toInt() != 1)
            aviso = QString::fromUtf8("Conta Contábil Desativada!!");
        else if (s.value(0, QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).toInt() != 1)
            aviso = QString::fromUtf8("Conta Contábil não ativada para Financeiro!!");
    } else {
        const db::Result s = Database1().execute(
            QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"),
            param({{"CODIGO", codigo(conta)}}));
        if (s.value(0, 0).toInt() != 1)
            aviso = QStringLiteral("Empenho Desativado!!");
        else if (s.value(0, 1).toInt() != 1)
            aviso = QString::fromUtf8("Empenho não ativado para Financeiro!!");
    }
    if (aviso.isEmpty())
        return;
    ui::warning(aviso);
    if (edit->isEnabled() && edit->isVisibleTo(this))
        edit->setFocus();
}

void TF_Fretes_CTRC_Titulo::VencimentoExit(QDateEdit* data)
{
    if (QDateTime(data->date(), QTime(0, 0)) < relogio()) {
        ui::information(QString::fromUtf8("Data Inválida para o Vencimento"));
        data->setFocus();
    }
}

void TF_Fretes_CTRC_Titulo::Pesquisa(QLineEdit* edit)
{
    TF_PesquisaGlobal2 pesquisa(this);
    QString sql;
    int resultado = 1;
    int coluna = 2;
    db::Params p;
    if (edit == Edit1 || edit == Edit2) {
        bool daConta = false;
        if (planoUnificado_ == 1) {
            const QString lado = edit == Edit1 ? QStringLiteral("P") : QStringLiteral("R");
            const QString conta = (lado == QLatin1String("P") ? Edit5 : Edit4)->text().trimmed();
            verifica_conta_contabil(lado, conta);
            const db::Result r = Database1().execute(receivables::SqlContaContabilTitulo(),
                                                     param({{"CONTA", codigo(conta)}, {"EMPRESA", empresa_}}));
            daConta = r.rowCount() > 0 && r.value(0, QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt() > 1;
            if (daConta) {
                p.set(QStringLiteral("CONTA_CONTABIL"), r.value(0, QStringLiteral("CODIGO_CONTA_CONTABIL")), db::FieldType::Float);
                p.set(QStringLiteral("CONTA"), r.value(0, QStringLiteral("CONTA")), db::FieldType::Float);
            }
        }
        sql = sales_invoices::SqlListaObjetoCustoFrete(daConta);
    } else if (edit == Edit3) {
        sql = sales_invoices::SqlListaEspecieCobrancaFrete();
    } else {
        sql = sales_invoices::SqlListaEmpenhoFrete(planoUnificado_ == 1);
        if (planoUnificado_ == 1)
            p.set(QStringLiteral("EMPRESA"), empresa_, db::FieldType::Float);
        resultado = 2;
        coluna = 1;
    }
    // "Iniciado": the search starts at the beginning of the chosen column.
    const QVariant v = pesquisa.Open(sql, resultado, coluna, 2, pgWordSearch, p);
    if (v.isNull())
        return;
    edit->setText(texto(v));
    if (edit == Edit1 || edit == Edit2)
        ObjetoCustoExit(edit);
    else if (edit == Edit3)
        EspecieExit();
    else
        ContaExit(edit == Edit5 ? QStringLiteral("P") : QStringLiteral("R"));
}

void TF_Fretes_CTRC_Titulo::B_OKClick()
{
    fretes_.objeto_custo = Edit1->text().trimmed();
    fretes_.observacao = Memo1->toPlainText();
    fretes_.vencimento_pagar = QDateTime(Vencimento_Pagar->date(), QTime(0, 0));
    fretes_.empenho_pagar = Edit5->text().trimmed();
    fretes_.objeto_custo_receber = Edit2->text().trimmed();
    fretes_.especie_cobranca_receber = Edit3->text().trimmed();
    fretes_.vencimento_receber = QDateTime(Vencimento_Receber->date(), QTime(0, 0));
    fretes_.observacao_receber = Memo2->toPlainText();
    fretes_.empenho_receber = Edit4->text().trimmed();
    done(QDialog::Accepted);
}

void TF_Fretes_CTRC_Titulo::B_CancelaClick() { done(QDialog::Rejected); }

} // namespace trelm
