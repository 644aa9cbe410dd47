#include "receivables/U_Recebimento_Titulo_Banco.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace trelm {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo& liquidacao, db::Session& sessao, QWidget* parent)
    : TFilter(parent), liquidacao_(liquidacao), sessao_(sessao)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setWindowTitle(u("Recebimento Título"));
    auto* v = new QVBoxLayout(Corpo);
    v->addWidget(new QLabel(u("Títulos Selecionados"), Corpo));
    DBGrid1 = new QTableWidget(0, 6, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({u("Espécie"), u("Título"), QStringLiteral("Bruto"), u("Acréscimos"),
                                        QStringLiteral("Descontos"), u("Líquido")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    b_modifica = new QToolButton(Corpo);
    b_modifica->setObjectName(QStringLiteral("b_modifica"));
    b_modifica->setText(QStringLiteral("Modifica"));
    b_exclui = new QToolButton(Corpo);
    b_exclui->setObjectName(QStringLiteral("b_exclui"));
    b_exclui->setText(QStringLiteral("Exclui"));
    botoes->addWidget(b_modifica);
    botoes->addWidget(b_exclui);
    botoes->addStretch();
    v->addLayout(botoes);
    auto* g = new QGridLayout;
    Edit3 = receivables::NovoEdit(Corpo, "Edit3");
    b_conta = receivables::NovoBotaoBusca(Corpo, "b_conta");
    LabelBanco = new QLabel(Corpo);
    LabelAgencia = new QLabel(Corpo);
    LabelConta = new QLabel(Corpo);
    LabelConta->setObjectName(QStringLiteral("LabelConta"));
    g->addWidget(new QLabel(QStringLiteral("Conta"), Corpo), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(LabelConta, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Banco"), Corpo), 1, 0);
    g->addWidget(LabelBanco, 1, 1, 1, 3);
    g->addWidget(new QLabel(u("Agência"), Corpo), 2, 0);
    g->addWidget(LabelAgencia, 2, 1, 1, 3);
    Edit6 = receivables::NovoEdit(Corpo, "Edit6");
    b_especie = receivables::NovoBotaoBusca(Corpo, "b_especie");
    g->addWidget(new QLabel(u("Espécie"), Corpo), 3, 0);
    g->addWidget(Edit6, 3, 1);
    g->addWidget(b_especie, 3, 2);
    DateEdit1 = new QDateEdit(Corpo);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateEdit1->setCalendarPopup(true);
    g->addWidget(new QLabel(QStringLiteral("Data"), Corpo), 4, 0);
    g->addWidget(DateEdit1, 4, 1);
    Label9 = new QLabel(Corpo);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label14 = new QLabel(Corpo);
    Label14->setObjectName(QStringLiteral("Label14"));
    g->addWidget(new QLabel(QStringLiteral("Total"), Corpo), 4, 2);
    g->addWidget(Label9, 4, 3);
    g->addWidget(Label14, 4, 4);
    Edit5 = receivables::NovoEdit(Corpo, "Edit5");
    b_historico = receivables::NovoBotaoBusca(Corpo, "b_historico");
    Label13 = new QLabel(Corpo);
    Label13->setObjectName(QStringLiteral("Label13"));
    g->addWidget(new QLabel(u("Histórico"), Corpo), 5, 0);
    g->addWidget(Edit5, 5, 1);
    g->addWidget(b_historico, 5, 2);
    g->addWidget(Label13, 5, 3, 1, 2);
    Edit7 = receivables::NovoEdit(Corpo, "Edit7");
    g->addWidget(new QLabel(QStringLiteral("Documento"), Corpo), 6, 0);
    g->addWidget(Edit7, 6, 1);
    v->addLayout(g);

    connect(Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit3Exit(); }));
    connect(Edit7, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit7Exit(); }));
    connect(Edit5, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit5Exit(); }));
    connect(b_conta, &QToolButton::clicked, this, ui::guarded([this] { b_contaClick(); }));
    connect(b_historico, &QToolButton::clicked, this, ui::guarded([this] { b_historicoClick(); }));
    connect(b_especie, &QToolButton::clicked, this, ui::guarded([this] { b_especieClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, ui::guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, ui::guarded([this] { b_excluiClick(); }));
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { b_modificaClick(); }));
    // The grid's pop-up menu and keys act as its buttons do, while they are enabled.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [texto, tecla, botao] : {std::tuple{"&Modifica", QKeySequence(Qt::Key_Return), b_modifica},
                                             std::tuple{"&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui}}) {
        auto* a = new QAction(QString::fromLatin1(texto), DBGrid1);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetShortcut);
        DBGrid1->addAction(a);
        connect(a, &QAction::triggered, this, [b = botao] {
            if (b->isEnabled())
                b->click();
        });
    }
    receivables::AtalhoBotao(Edit3, QKeySequence(Qt::Key_F3), b_conta, Qt::WidgetShortcut);
    receivables::AtalhoBotao(Edit6, QKeySequence(Qt::Key_F3), b_especie, Qt::WidgetShortcut);
    receivables::AtalhoBotao(Edit5, QKeySequence(Qt::Key_F3), b_historico, Qt::WidgetShortcut);
}

void TF_Recebimento_Titulo_Banco::Prepara(const QList<qlonglong>& titulos, const QDate& data, const QVariant& empresaLocal)
{
    titulos_ = titulos;
    empresaLocal_ = empresaLocal;
    tipoBaixa_ = liquidacao_.Edit3->text().trimmed().toLongLong();
    DateEdit1->setDate(data);
    carregaLinhas();
    Edit7->setText(linhas_.size() == 1 ? BuscaCampo("TRELM_FIN.TITULO_RECEBER", "NUMERO_TITULO", "SEQUENCIAL_TITULO_RECEBER", "",
                                                    linhas_.front().titulo).toString()
                                       : QStringLiteral("DIVERSOS"));
    Edit5->setText(BuscaCampo("TRELM_FIS.EMPRESA", "CODIGO_HISTORICO_RECEBIMENTO", "CODIGO_EMPRESA", "", empresaLocal).toString());
    Edit5Exit(false);
    const QVariant indice = BuscaCampo("TRELM_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", "", empresaLocal);
    Label14->setText(BuscaCampo("TRELM_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice).toString());
    operacao = QStringLiteral("N");
}

void TF_Recebimento_Titulo_Banco::carregaLinhas()
{
    linhas_ = receivables::LeLinhas(sessao_, titulos_);
    empresas_.clear();
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const auto& l = linhas_[size_t(i)];
        db::Params p;
        p.set(QStringLiteral("TITULO"), l.titulo);
        const auto r = sessao_.execute(QStringLiteral("SELECT ") + QString::fromLatin1(receivables::kEspecieTituloT)
                                           + QStringLiteral(", T.NUMERO_TITULO, T.CODIGO_EMPRESA FROM TRELM_FIN.TITULO_RECEBER T "
                                                            "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
        empresas_.push_back(r.rowCount() ? r.value(0, 2) : QVariant());
        const QString textos[6] = {r.rowCount() ? r.value(0, 0).toString() : QString(),
                                   r.rowCount() ? r.value(0, 1).toString() : QString(),
                                   receivables::FormataValor(l.bruto), receivables::FormataValor(l.acrescimo1 + l.acrescimo2),
                                   receivables::FormataValor(l.desconto1 + l.desconto2), receivables::FormataValor(l.liquido)};
        for (int c = 0; c < 6; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    if (!linhas_.empty() && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
    Label9->setText(total());
}

QString TF_Recebimento_Titulo_Banco::total() const
{
    double t = 0;
    for (const auto& l : linhas_)
        t += l.liquido;
    return receivables::FormataValor(t);
}

void TF_Recebimento_Titulo_Banco::FormShow()
{
    geraDocSequencial_ = BuscaConfig("GERA_DOC_SEQUENCIAL_BANCARIO").toInt() == 1;
    utilizaEmpresaLocal_ = BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1;
    if (geraDocSequencial_) {
        seq_movimento_bancario = qlonglong(ProximoSequencial("trelm_fin.sq_movimento_bancario"));
        Edit7->setText(QString::number(seq_movimento_bancario));
    }
    const bool novo = operacao == QLatin1String("N");
    Edit3->setEnabled(novo);
    Edit6->setEnabled(novo);
    DateEdit1->setEnabled(novo);
    b_especie->setEnabled(novo);
    b_exclui->setEnabled(novo);
    db::Params p;
    p.set(QStringLiteral("TIPO"), tipoBaixa_);
    const auto r = sessao_.execute(QStringLiteral(
        "SELECT C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0), T.CODIGO_HISTORICO_BANCARIO, NVL(T.PERMITE_ALTERAR_HISTORICO, 0) "
        "FROM TRELM_FIN.TIPO_BAIXA T LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE T.CODIGO_TIPO_BAIXA = :TIPO"), p);
    if (r.rowCount()) {
        Edit3->setText(r.value(0, 0).toString());
        const bool contaLivre = r.value(0, 1).toInt() != 0;
        receivables::SomenteLeitura(Edit3, !contaLivre);
        b_conta->setEnabled(contaLivre);
        Edit5->setText(r.value(0, 2).toString());
        Edit5Exit(false);
        const bool historicoLivre = r.value(0, 3).toInt() != 0;
        receivables::SomenteLeitura(Edit5, !historicoLivre);
        b_historico->setEnabled(historicoLivre);
    }
    if (!Edit3->text().trimmed().isEmpty())
        Edit3Exit();
}

bool TF_Recebimento_Titulo_Banco::Edit3Exit()
{
    const auto conta = receivables::ProcuraContaCorrente(sessao_, Edit3->text(), tipoBaixa_,
                                                         utilizaEmpresaLocal_ ? empresaLocal_ : QVariant());
    if (!conta) {
        ui::error(u(receivables::kContaCorrenteInvalida));
        Edit3->setFocus();
        return false;
    }
    seq_conta = conta->id;
    LabelConta->setText(conta->nome);
    LabelBanco->setText(conta->codigoBanco + QStringLiteral(" - ") + conta->nomeBanco);
    LabelAgencia->setText(conta->codigoAgencia + QStringLiteral(" - ") + conta->nomeAgencia);
    return true;
}

bool TF_Recebimento_Titulo_Banco::Edit7Exit()
{
    if (geraDocSequencial_ && seq_conta != 0 && receivables::DocumentoRepetido(sessao_, seq_conta, Edit7->text(), Edit6->text())) {
        ui::error(u(receivables::kDocumentoRepetido));
        Edit7->setFocus();
        return false;
    }
    return true;
}

void TF_Recebimento_Titulo_Banco::Edit5Exit(bool comMensagem)
{
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        if (comMensagem)
            ui::error(u("Histórico Inexistente !"));
        Label13->setText(QStringLiteral("-"));
        if (comMensagem)
            Edit5->setFocus();
        return;
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO"), codigo.toLongLong());
    const auto r = sessao_.execute(QStringLiteral("SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, NVL(PERMITE_ALTERAR_ESPECIE, 0) "
                                                  "FROM TRELM_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO"), p);
    const bool achou = r.rowCount() > 0;
    Label13->setText(achou ? r.value(0, 0).toString() : QString());
    Edit6->setText(achou ? r.value(0, 1).toString() : QString());
    const bool especieLivre = achou && r.value(0, 2).toInt() != 0;
    receivables::SomenteLeitura(Edit6, !especieLivre);
    b_especie->setEnabled(especieLivre);
}

void TF_Recebimento_Titulo_Banco::b_contaClick()
{
    const QVariant escolhido =
        receivables::PesquisaContaCorrente(this, tipoBaixa_, utilizaEmpresaLocal_ ? empresaLocal_ : QVariant(), false);
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    Edit3Exit();
}

void TF_Recebimento_Titulo_Banco::b_historicoClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(u("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM TRELM_FIN.HISTORICO_BANCARIO "
                            "WHERE UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY DESCRICAO"));
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    Edit5->setText(escolhido.toString());
    Edit5Exit();
}

void TF_Recebimento_Titulo_Banco::b_especieClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(u("SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM TRELM_FIN.ESPECIE_MOVIMENTO "
                            "WHERE TIPO = 'C' ORDER BY CODIGO_ESPECIE_MOVIMENTO"));
    pesquisa.ResultField = 1;
    const QVariant escolhido = pesquisa.Open();
    if (!escolhido.isNull())
        Edit6->setText(escolhido.toString());
}

void TF_Recebimento_Titulo_Banco::b_modificaClick()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= int(linhas_.size()))
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(sessao_, this);
    editor.devolucao = liquidacao_.devolucao;
    editor.empresaLocal = empresaLocal_;
    editor.AlteraRegistro(linhas_[size_t(i)]);
    carregaLinhas();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick()
{
    const int i = DBGrid1->currentRow();
    if (!b_exclui->isEnabled() || i < 0 || i >= int(linhas_.size()))
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(sessao_, this);
    if (editor.ExcluiRegistro(linhas_[size_t(i)])) {
        titulos_.removeAll(linhas_[size_t(i)].titulo);
        carregaLinhas();
    }
}

void TF_Recebimento_Titulo_Banco::B_OKClick()
{
    if (!Edit3Exit() || !Edit7Exit())
        return;
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || !DateEdit1->date().isValid()
        || Edit5->text().trimmed().isEmpty() || linhas_.empty()) {
        ui::error(QStringLiteral("Falta Dados !"));
        return;
    }
    for (const auto& l : linhas_) {
        const QString falta = receivables::FaltaConta(l, true);
        if (!falta.isEmpty()) {
            ui::error(falta + u("\nTítulo: ") + receivables::IdentificaTitulo(sessao_, l.titulo));
            return;
        }
    }
    receivables::BaixaBanco b;
    b.conta = seq_conta;
    b.data = DateEdit1->date();
    b.historico = Edit5->text().trimmed();
    b.especie = Edit6->text().trimmed();
    b.documento = Edit7->text().trimmed();
    b.movimento = geraDocSequencial_ ? seq_movimento_bancario : 0;
    const int atual = std::max(0, DBGrid1->currentRow());
    receivables::GravaBaixaBanco(sessao_, b, empresas_.empty() ? QVariant() : empresas_[size_t(atual)]);
    liquidacao_.Reativa_Sql();
    close();
}

} // namespace trelm
