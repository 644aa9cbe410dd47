#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/U_Recebimento_Titulo.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace trelm {

namespace {

QLocale local() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

double valorDe(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    double v = local().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw std::runtime_error(QString::fromUtf8("'%1' não é um valor válido.").arg(t).toStdString());
    return v;
}

QVariant numeroDe(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void habilita(QWidget* w, bool on)
{
    w->setEnabled(on);
    w->setStyleSheet(on ? QString() : QStringLiteral("background-color: #d4d0c8;"));
}

} // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(db::Session& sessao, QWidget* parent)
    : TF_Single_Form(parent), sessao_(sessao)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setWindowTitle(QString::fromUtf8("Detalhes Recebimento Título"));
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Grava o registro"),
                        [this] { B_GravaClick(); });
    auto* g = new QGridLayout(Corpo);
    auto rotulo = [this](const QString& nome) {
        auto* l = new QLabel(Corpo);
        l->setObjectName(nome);
        return l;
    };
    auto edit = [this](const QString& nome) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(nome);
        return e;
    };
    DBText1 = rotulo(QStringLiteral("DBText1"));
    DBText3 = rotulo(QStringLiteral("DBText3"));
    DBText4 = rotulo(QStringLiteral("DBText4"));
    DBText5 = rotulo(QStringLiteral("DBText5"));
    g->addWidget(new QLabel(QString::fromUtf8("Título"), Corpo), 0, 0);
    g->addWidget(DBText1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), Corpo), 0, 2);
    g->addWidget(DBText3, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Valor"), Corpo), 1, 0);
    g->addWidget(DBText4, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor em Aberto"), Corpo), 1, 2);
    g->addWidget(DBText5, 1, 3);
    Radio_Bruto = new QRadioButton(QStringLiteral("&Bruto"), Corpo);
    Radio_Bruto->setObjectName(QStringLiteral("Radio_Bruto"));
    Radio_Liquido = new QRadioButton(QString::fromUtf8("&Líquido"), Corpo);
    Radio_Liquido->setObjectName(QStringLiteral("Radio_Liquido"));
    DBEdit1 = edit(QStringLiteral("DBEdit1"));
    DBEdit6 = edit(QStringLiteral("DBEdit6"));
    g->addWidget(Radio_Bruto, 2, 0);
    g->addWidget(DBEdit1, 2, 1);
    g->addWidget(Radio_Liquido, 2, 2);
    g->addWidget(DBEdit6, 2, 3);
    const char* nomes[4][4] = {{"DBEdit7", "DBEdit11", "b_ca1", "Label22"},
                               {"DBEdit8", "DBEdit12", "b_ca2", "Label1"},
                               {"DBEdit9", "DBEdit13", "b_cd1", "Label2"},
                               {"DBEdit10", "DBEdit14", "b_cd2", "Label3"}};
    const char* titulos[4] = {"Acréscimo", "", "Desconto", ""};
    for (int i = 0; i < 4; ++i) {
        valores_[i] = edit(QString::fromLatin1(nomes[i][0]));
        contas_[i] = edit(QString::fromLatin1(nomes[i][1]));
        botoes_[i] = new QToolButton(Corpo);
        botoes_[i]->setObjectName(QString::fromLatin1(nomes[i][2]));
        botoes_[i]->setText(QStringLiteral("..."));
        descricoes_[i] = rotulo(QString::fromLatin1(nomes[i][3]));
        g->addWidget(new QLabel(QString::fromUtf8(titulos[i]), Corpo), 3 + i, 0);
        g->addWidget(valores_[i], 3 + i, 1);
        g->addWidget(contas_[i], 3 + i, 2);
        g->addWidget(botoes_[i], 3 + i, 3);
        g->addWidget(descricoes_[i], 3 + i, 4);
        connect(valores_[i], &QLineEdit::editingFinished, this, ui::guarded([this] { Atualiza_Valor(); }));
        connect(contas_[i], &QLineEdit::editingFinished, this, ui::guarded([this, i] { contaExit(i); }));
        connect(botoes_[i], &QToolButton::clicked, this, ui::guarded([this, i] { contaClick(i); }));
        receivables::AtalhoBotao(contas_[i], QKeySequence(Qt::Key_F3), botoes_[i], Qt::WidgetShortcut);
    }
    DBEdit7 = valores_[0]; DBEdit8 = valores_[1]; DBEdit9 = valores_[2]; DBEdit10 = valores_[3];
    DBEdit11 = contas_[0]; DBEdit12 = contas_[1]; DBEdit13 = contas_[2]; DBEdit14 = contas_[3];
    b_ca1 = botoes_[0]; b_ca2 = botoes_[1]; b_cd1 = botoes_[2]; b_cd2 = botoes_[3];
    Label22 = descricoes_[0]; Label1 = descricoes_[1]; Label2 = descricoes_[2]; Label3 = descricoes_[3];
    AdrockDBDateTimeEdit1 = new QDateEdit(Corpo);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDBDateTimeEdit1->setCalendarPopup(true);
    AdrockDBDateTimeEdit1->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Data"), Corpo), 7, 0);
    g->addWidget(AdrockDBDateTimeEdit1, 7, 1);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    g->addWidget(new QLabel(QString::fromUtf8("Observações"), Corpo), 8, 0);
    g->addWidget(DBMemo1, 8, 1, 1, 4);
    Radio_Bruto->setChecked(true);
    connect(Radio_Bruto, &QRadioButton::clicked, this, ui::guarded([this] { Verifica_Opcao(); }));
    connect(Radio_Liquido, &QRadioButton::clicked, this, ui::guarded([this] { Verifica_Opcao(); }));
    connect(DBEdit1, &QLineEdit::editingFinished, this, ui::guarded([this] { Atualiza_Valor(); }));
    connect(DBEdit6, &QLineEdit::editingFinished, this, ui::guarded([this] { Atualiza_Valor(); }));
}

void TF_Recebimento_Titulo_Banco_Detalhe::mostra(const receivables::LinhaRecebimento& l)
{
    DBEdit1->setText(receivables::FormataValor(l.bruto));
    DBEdit6->setText(receivables::FormataValor(l.liquido));
    const double v[4] = {l.acrescimo1, l.acrescimo2, l.desconto1, l.desconto2};
    const QVariant n[4] = {l.numeroCA1, l.numeroCA2, l.numeroCD1, l.numeroCD2};
    for (int i = 0; i < 4; ++i) {
        valores_[i]->setText(receivables::FormataValor(v[i]));
        contas_[i]->setText(n[i].toString());
    }
    AdrockDBDateTimeEdit1->setDate(l.data.isValid() ? l.data : QDate::currentDate());
    DBMemo1->setPlainText(l.observacao);
}

receivables::LinhaRecebimento TF_Recebimento_Titulo_Banco_Detalhe::daTela() const
{
    receivables::LinhaRecebimento l = original_;
    l.bruto = valorDe(DBEdit1);
    l.liquido = valorDe(DBEdit6);
    l.acrescimo1 = valorDe(DBEdit7);
    l.acrescimo2 = valorDe(DBEdit8);
    l.desconto1 = valorDe(DBEdit9);
    l.desconto2 = valorDe(DBEdit10);
    l.numeroCA1 = numeroDe(DBEdit11);
    l.numeroCA2 = numeroDe(DBEdit12);
    l.numeroCD1 = numeroDe(DBEdit13);
    l.numeroCD2 = numeroDe(DBEdit14);
    l.data = AdrockDBDateTimeEdit1->date();
    l.observacao = DBMemo1->toPlainText();
    return l;
}

int TF_Recebimento_Titulo_Banco_Detalhe::AlteraRegistro(receivables::LinhaRecebimento& linha)
{
    original_ = linha;
    linha_ = &linha;
    Tag = 0;
    db::Params p;
    p.set(QStringLiteral("TITULO"), linha.titulo);
    const auto r = sessao_.execute(QStringLiteral("SELECT ") + QString::fromLatin1(receivables::kEspecieTituloT)
        + QStringLiteral(", T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, "
                         "TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) "
                         "FROM TRELM_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
    if (r.rowCount()) {
        DBText1->setText(r.value(0, 0).toString() + QLatin1Char(' ') + r.value(0, 1).toString());
        DBText3->setText(r.value(0, 2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        DBText4->setText(receivables::FormataValor(r.value(0, 3).toDouble()));
        DBText5->setText(receivables::FormataValor(r.value(0, 4).toDouble()));
    }
    mostra(linha);
    ui::showModal(*this);
    linha_ = nullptr;
    return Tag;
}

bool TF_Recebimento_Titulo_Banco_Detalhe::ExcluiRegistro(const receivables::LinhaRecebimento& linha)
{
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"), QString(), ui::No))
        return false;
    db::TransactionScope tx(sessao_);
    receivables::ExcluiLinha(sessao_, linha);
    tx.commit();
    return true;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow()
{
    DBEdit6->setEnabled(true);
    Verifica_Opcao();
    const auto permite = receivables::LePermissoesLinha(sessao_, empresaLocal);
    for (int i = 0; i < 4; ++i) {
        habilita(contas_[i], permite.conta[i]);
        botoes_[i]->setEnabled(permite.conta[i]);
        habilita(valores_[i], permite.valor[i]);
        contaExit(i);
    }
    if (somenteContas)
        for (QWidget* w : std::initializer_list<QWidget*>{Radio_Bruto, Radio_Liquido, DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9,
                                                          DBEdit10, AdrockDBDateTimeEdit1})
            w->setEnabled(false);
    if (AdrockDBDateTimeEdit1->isEnabled())
        AdrockDBDateTimeEdit1->setFocus();
    else if (Radio_Bruto->isChecked())
        DBEdit1->setFocus();
    else
        DBEdit6->setFocus();
}

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao()
{
    const bool bruto = Radio_Bruto->isChecked();
    habilita(DBEdit1, bruto);
    habilita(DBEdit6, !bruto);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    auto l = daTela();
    if (Radio_Bruto->isChecked())
        DBEdit6->setText(receivables::FormataValor(receivables::LiquidoDoBruto(l)));
    else
        DBEdit1->setText(receivables::FormataValor(receivables::BrutoDoLiquido(l)));
}

void TF_Recebimento_Titulo_Banco_Detalhe::contaExit(int indice)
{
    descricoes_[indice]->setText(receivables::DescricaoContaContabil(sessao_, numeroDe(contas_[indice]), empresaLocal));
}

void TF_Recebimento_Titulo_Banco_Detalhe::contaClick(int indice)
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(QStringLiteral(
        "SELECT C.DESCRICAO \"Descrição\", C.CONTA \"Conta Contábil\" FROM TRELM_FIS.CONTA_CONTABIL C "
        "WHERE (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND UPPER(C.DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' "
        "ORDER BY C.DESCRICAO"));
    pesquisa.Query.setParam(QStringLiteral("EMPRESA"), empresaLocal);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    contas_[indice]->setText(escolhido.toString());
    contaExit(indice);
}

bool TF_Recebimento_Titulo_Banco_Detalhe::grava()
{
    Atualiza_Valor();
    auto l = daTela();
    QString falta = receivables::FaltaConta(l, false);
    if (falta.isEmpty()) {
        receivables::ResolveContas(sessao_, l, empresaLocal);
        // A number typed that is no account of the company would reach the receipt without one.
        falta = receivables::FaltaConta(l, true);
        if (!falta.isEmpty())
            falta += QString::fromUtf8("\nTítulo: ") + receivables::IdentificaTitulo(sessao_, l.titulo);
    }
    if (!falta.isEmpty()) {
        ui::error(falta);
        return false;
    }
    if (gravaRecebimento) {
        db::TransactionScope tx(sessao_);
        gravaRecebimento(l);
        tx.commit();
        if (linha_)
            *linha_ = l;
    } else {
        // In a return too: the scope joins the wizard's transaction, and the liquidation settles
        // the line as it was typed.
        db::TransactionScope tx(sessao_);
        receivables::AtualizaLinha(sessao_, original_, l);
        tx.commit();
        if (linha_)
            *linha_ = l;
    }
    Tag = 1;
    return true;
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick()
{
    if (grava())
        close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick()
{
    Atualiza_Valor();
    Tag = 0;
    if (!devolucao) {
        auto l = daTela();
        const auto& o = original_;
        const bool mudou = l.bruto != o.bruto || l.liquido != o.liquido || l.acrescimo1 != o.acrescimo1
                           || l.acrescimo2 != o.acrescimo2 || l.desconto1 != o.desconto1 || l.desconto2 != o.desconto2
                           || l.numeroCA1.toString() != o.numeroCA1.toString() || l.numeroCA2.toString() != o.numeroCA2.toString()
                           || l.numeroCD1.toString() != o.numeroCD1.toString() || l.numeroCD2.toString() != o.numeroCD2.toString()
                           || l.data != o.data || l.observacao != o.observacao;
        if (mudou) {
            const auto r = ui::messageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QString(),
                                          ui::Icon::Question, ui::Yes | ui::No | ui::Cancel, ui::Yes);
            if (r == ui::mrCancel)
                return;
            if (r == ui::mrYes && !grava())
                return;
        }
    }
    // Leaving by "Sair" never confirms the settlement: what was saved stays as a proposed line.
    Tag = 0;
    close();
}

} // namespace trelm
