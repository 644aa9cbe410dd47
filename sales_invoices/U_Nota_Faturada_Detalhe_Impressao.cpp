/*
 * Lists the notes of a loading, or one manual note, and prints the bank slips of the selected
 * rows. The two functions at the end build the window, give Q_Nota its text and key, open it,
 * check the base date and only then show it; FormShow relies on that open list and on Empresa. The
 * company's setting then leads to one of two commands: b_imprimeClick prepares Q_Impressao_Boleto
 * and runs a routine per bank, while B_ImpressaoLaserClick hands the note ids to the bank slip
 * module. Both read the list again after a run that was not refused.
 */
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"

#include "bank_slips/JanelasBoleto.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasBoletoNota.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/RotinasImpressao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

const char* const kSemSelecao = "Selecione alguma Nota para poder imprimir o boleto!!!";
const char* const kAdvertencia = ".:: Advertência ::.";

// Empty or unreadable text gives 0, which the callers take as nothing entered. The fields accept
// at most 15 digits, which a double holds exactly.
double numeroDe(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

} // namespace

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QWidget* parent, bool notaAvulsa)
    : TFilter(parent)
    , notaAvulsa_(notaAvulsa)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    setWindowTitle(QStringLiteral("Detalhe Nota Faturada"));
    resize(900, 480);
    // Hidden and disabled, as this window has its own print and exit commands.
    for (QToolButton* b : {B_OK, B_Cancela}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_Nota = consulta("Q_Nota", sales_invoices::SqlNotaBoleto());
    // The texts a caller gives Q_Nota for a manual note or a dealer's loading.
    Q_Nota_Avulsa = consulta("Q_Nota_Avulsa", sales_invoices::SqlNotaBoletoAvulsa());
    Q_NotaMarchant = consulta("Q_NotaMarchant", sales_invoices::SqlNotaBoletoMarchant());
    Q_Indice = consulta("Q_Indice", sales_invoices::SqlIndiceBoleto());
    Q_Impressao_Boleto = consulta(notaAvulsa ? "Q_Impressao_Boleto_Avulsa" : "Q_Impressao_Boleto",
                                  sales_invoices::SqlImpressaoBoleto(notaAvulsa));
    // Kept as the base text: each bank's run adds its note restriction and ORDER BY to this copy.
    // Adding them to the query's current text would pile up the clauses of earlier runs. The
    // restriction starts with AND, so the base must end inside a WHERE clause.
    sql_impressao_boleto = Q_Impressao_Boleto->sqlText();

    RDprint.lines = 24;
    RDprint.columns = 82;
    RDprint.pitch = report::MatrixPitch::Cpi12;

    auto botao = [this](const char* nome, const char* texto, const char* dica, std::function<void()> acao) {
        return NovoBotao(ToolBar1, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(dica), std::move(acao));
    };
    b_imprime = botao("b_imprime", "&Imprimir", "", [this] { b_imprimeClick(); });
    B_ImpressaoLaser = botao("B_ImpressaoLaser", "Impressão a &Laser", "", [this] { B_ImpressaoLaserClick(); });
    // Stays hidden until FormShow has read the company's laser setting.
    B_ImpressaoLaser->setVisible(false);
    b_Sair = botao("b_Sair", "&Sair", "", [this] { close(); });

    auto* corpo = new QVBoxLayout(Corpo);
    // The grid is tied to Q_Nota itself, so a caller that needs another list changes this query's
    // text instead of opening Q_Nota_Avulsa or Q_NotaMarchant.
    Modelo = new ui::GridModel(Q_Nota, this);
    const std::tuple<const char*, const char*, const char*> colunas[] = {
        {"CODIGO_BANCO", "Banco", ""},           {"NOTA_SAIDA", "Nota Fiscal", ""},
        {"DATA_EMISSAO", "Data Emissão", ""},    {"VALOR_TOTAL", "Valor Total", "###,###,##0.00"},
        {"CGC", "CNPJ", ""},                     {"RAZAO_SOCIAL", "Razão Social", ""},
        {"SITUACAO", "Situação Título", ""}};
    for (const auto& [campo, titulo, formato] : colunas)
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .displayFormat = QString::fromLatin1(formato)});
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // In this mode a plain click toggles a row and leaves the other selected rows alone.
    DBGrid1->view()->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    corpo->addWidget(DBGrid1);
    CheckBox1 = new QCheckBox(QStringLiteral("Selecionar Todos"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    corpo->addWidget(CheckBox1);
    connect(CheckBox1, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox1Click(); }));

    auto* campos = new QGridLayout;
    corpo->addLayout(campos);
    // Accepts up to 15 digits and nothing else. Empty text is valid too, so leaving an emptied
    // bank field still raises editingFinished and CurrencyEdit1Exit can show that all banks are
    // meant.
    auto numerico = [this](const char* nome) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), e));
        return e;
    };
    CurrencyEdit1 = numerico("CurrencyEdit1");
    connect(CurrencyEdit1, &QLineEdit::editingFinished, this, ui::guarded([this] { CurrencyEdit1Exit(); }));
    b_banco = new QToolButton(Corpo);
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setText(QStringLiteral("..."));
    b_banco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    connect(b_banco, &QToolButton::clicked, this, ui::guarded([this] { b_bancoClick(); }));
    Label5 = new QLabel(Corpo);
    Label5->setObjectName(QStringLiteral("Label5"));
    AdrockDateTimeEdit1 = new QDateEdit(Corpo);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    boleto_1 = numerico("boleto_1");
    boleto_2 = numerico("boleto_2");
    campos->addWidget(new QLabel(QStringLiteral("Banco"), Corpo), 0, 0);
    campos->addWidget(CurrencyEdit1, 0, 1);
    campos->addWidget(b_banco, 0, 2);
    campos->addWidget(Label5, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Data Base"), Corpo), 1, 0);
    campos->addWidget(AdrockDateTimeEdit1, 1, 1);
    campos->addWidget(new QLabel(QString::fromUtf8("Nro. 1º Boleto"), Corpo), 2, 0);
    campos->addWidget(boleto_1, 2, 1);
    campos->addWidget(new QLabel(QString::fromUtf8("Confirme Nro. 1º Boleto"), Corpo), 3, 0);
    campos->addWidget(boleto_2, 3, 1);
}

// An Empresa of 0 means that the caller gave no company, which is also what a null QVariant
// converts to; the current company is used then.
double TF_Nota_Faturada_Detalhe_Impressao::empresaEfetiva() const
{
    return Empresa != 0 ? Empresa : EmpresaAtual().toDouble();
}

void TF_Nota_Faturada_Detalhe_Impressao::abreNotas()
{
    Q_Nota->close();
    Q_Nota->open();
}

// Enables the base date only when Q_Indice finds a row for the notes shown, and then proposes the
// server's date. The letter in nota says what chave is: F binds it as the loading, A as the single
// note. The other key is bound as null with its type stated, since an empty QVariant carries none.
// For example, A with 501 binds SEQUENCIAL_NOTA_SAIDA = 501 and SEQUENCIAL_ROMANEIO = null.
void TF_Nota_Faturada_Detalhe_Impressao::verificaIndice(const QString& nota, const QVariant& chave)
{
    Q_Indice->close();
    Q_Indice->setParam(QStringLiteral("NOTA"), nota);
    Q_Indice->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), nota == QLatin1String("F") ? chave : QVariant(), db::FieldType::Float);
    Q_Indice->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota == QLatin1String("A") ? chave : QVariant(), db::FieldType::Float);
    Q_Indice->open();
    const bool outroIndice = !Q_Indice->isEmpty();
    AdrockDateTimeEdit1->setEnabled(outroIndice);
    if (outroIndice)
        AdrockDateTimeEdit1->setDate(DataServidor().date());
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow()
{
    Metodo_Faturamento = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_faturamento"))).toString();
    Calculo_Mora = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_mora"))).toString();
    Calculo_Multa = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_multa"))).toString();

    const double empresa = empresaEfetiva();
    const db::Result laser = Database1().execute(sales_invoices::SqlImprimeBoletoLaser(),
                                                 db::Params().set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float));
    // A company without a row counts as 0, which keeps the numbered slips. Only the value 1 shows
    // the laser button and disables b_imprime.
    imprimeBoletoLaser_ = laser.rowCount() ? laser.value(0, 0).toInt() : 0;
    B_ImpressaoLaser->setVisible(imprimeBoletoLaser_ == 1);
    b_imprime->setEnabled(imprimeBoletoLaser_ != 1);
    RamoAtividade = trelm::RamoAtividade(empresa);

    // Selecting the rows also moves Q_Nota to its first one, so the bank proposed below is that of
    // the first note listed.
    CheckBox1Click();
    if (Q_Nota->isActive() && !Q_Nota->isEmpty())
        CurrencyEdit1->setText(Q_Nota->fieldByName(QStringLiteral("CODIGO_BANCO")).asString());
    // Setting the text from code doesn't raise editingFinished, so the bank's name is looked up
    // explicitly.
    CurrencyEdit1Exit();

    if (imprimeBoletoLaser_ != 0) {
        for (QLineEdit* e : {boleto_1, boleto_2}) {
            e->setEnabled(false);
            e->setText(QStringLiteral("0"));
        }
    } else {
        const db::Result r = Database1().execute(sales_invoices::SqlSequenciaBoleto(), db::Params());
        if (r.rowCount()) {
            // Both fields get the number after the stored one, so the confirmation matches unless
            // the user edits one of them: 1041 gives 1042, and a blank value counts as 0 and gives
            // 1. Without a row the fields stay as they were.
            const QString proximo = QString::number(r.value(0, 1).toString().trimmed().toLongLong() + 1);
            for (QLineEdit* e : {boleto_1, boleto_2}) {
                e->setEnabled(true);
                e->setText(proximo);
            }
        }
    }
    CurrencyEdit1->setFocus();
}

// F3 opens the bank search only while the bank field has the focus; otherwise the key goes to the
// base class, like the other keys.
void TF_Nota_Faturada_Detalhe_Impressao::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && CurrencyEdit1->hasFocus()) {
        ui::guarded([this] { b_bancoClick(); })();
        return;
    }
    TFilter::keyPressEvent(event);
}

// FormShow runs this as well, so the window opens with the whole list selected.
void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click()
{
    // The grid follows the query's row by making it current, which would take the selection of
    // the other rows away: go to the first row before selecting them all.
    if (Q_Nota->isActive())
        Q_Nota->first();
    DBGrid1->view()->selectAll();
}

// Shows which bank the typed code means. 0 or an empty field stands for all banks; a code without
// a BANCO row leaves the name blank and isn't rejected here.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit()
{
    const double codigo = numeroDe(CurrencyEdit1);
    if (codigo == 0) {
        Label5->setText(QStringLiteral("<Todos>"));
        return;
    }
    const db::Result r = Database1().execute(QStringLiteral("SELECT NOME FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"),
                                             db::Params().set(QStringLiteral("CODIGO_BANCO"), codigo, db::FieldType::Float));
    Label5->setText(r.rowCount() ? r.value(0, 0).toString() : QString());
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick()
{
    TF_PesquisaGlobal p(this);
    p.Query.setSql(QString::fromUtf8("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TRELM_FIN.BANCO "
                                     "WHERE UPPER(NOME) LIKE :WordSearch ORDER BY 2"));
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    // A null result leaves the bank field and its name as they were.
    if (v.isNull())
        return;
    CurrencyEdit1->setText(QString::number(v.toLongLong()));
    CurrencyEdit1Exit();
}

// The selection model promises no row order, so the rows are sorted: ids are then bound or
// inserted in the order of the grid.
QList<int> TF_Nota_Faturada_Detalhe_Impressao::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

// Tells which branches pass the note ids through TRELM.CLAUSULA_IN instead of bound parameters;
// the same branches limit the first slip number to 11 digits. RamoAtividade is filled by FormShow,
// so the answer holds only after that.
bool TF_Nota_Faturada_Detalhe_Impressao::ramoGravaClausula() const
{
    return RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP");
}

// Builds the condition that limits a print query to the given rows and stores their ids where that
// condition looks for them. For ids 501 and 502 the bound form sets NOTA_0 = 501 and NOTA_1 = 502
// and returns AND coluna IN (:NOTA_0, :NOTA_1); the table form inserts both under key 0. The list
// must not be empty, or the bound form would yield an invalid IN (). The column goes into the text
// as it is, so it must be a fixed name from the code.
QString TF_Nota_Faturada_Detalhe_Impressao::restricaoNotas(const QList<int>& linhas, const QString& coluna, dataset::Query& consulta)
{
    QStringList ids, marcadores;
    for (int linha : linhas) {
        const QVariant id = Q_Nota->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        if (ramoGravaClausula()) {
            InsereClausulaIn(0, id);
        } else {
            // The ids are bound, never pasted into the statement.
            const QString nome = QStringLiteral("NOTA_%1").arg(ids.size());
            consulta.setParam(nome, id, db::FieldType::Float);
            marcadores << QLatin1Char(':') + nome;
            ids << id.toString();
        }
    }
    // Stays empty for the branches that use the table, since ids collects only the bound ones.
    clausula_in = ids.join(QLatin1Char(','));
    if (ramoGravaClausula())
        return QStringLiteral("\n   AND %1 IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)").arg(coluna);
    return QStringLiteral("\n   AND %1 IN (%2)").arg(coluna, marcadores.join(QStringLiteral(", ")));
}

// Prints numbered slips, one run per bank. Each failed check returns before the print query is
// touched; by then only clausula_in and the ids under key 0 have been emptied.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick()
{
    clausula_in.clear();
    LimpaClausulaIn(0);
    const double primeiro = numeroDe(boleto_1);
    if (primeiro == 0) {
        ui::error(QString::fromUtf8("Digite o número do primeiro boleto!"));
        return;
    }
    // Text and value must both agree: 0100 against 100 is refused although both mean 100. Emptying
    // the two fields makes the user type the number twice again.
    if (boleto_1->text().trimmed() != boleto_2->text().trimmed() || primeiro != numeroDe(boleto_2)) {
        ui::warning(QString::fromUtf8("Número do boleto não confere! Digite novamente!"));
        boleto_1->clear();
        boleto_2->clear();
        boleto_1->setFocus();
        return;
    }
    // Padding with zeros brings shorter numbers to exactly 11 characters, so this refuses only
    // longer ones: 123 becomes 00000000123 and passes, while 100000000000 has 12 digits and fails.
    if (ramoGravaClausula() && QStringLiteral("%1").arg(qlonglong(primeiro), 11, 10, QLatin1Char('0')).size() != 11) {
        ui::error(QString::fromUtf8("Número de Boleto inválido!"));
        return;
    }
    const QList<int> linhas = linhasSelecionadas();
    if (linhas.isEmpty()) {
        ui::messageBox(QString::fromUtf8(kSemSelecao), QString::fromUtf8(kAdvertencia), ui::Icon::Warning);
        return;
    }
    // One run per bank: the chosen bank, or each bank of the selected notes when all are asked.
    QList<double> bancos;
    const double escolhido = numeroDe(CurrencyEdit1);
    if (escolhido != 0) {
        bancos << escolhido;
    } else {
        // Each bank is taken once and the runs go in ascending order: selected notes with banks
        // 20, 10 and 20 give the runs 10 and 20.
        for (int linha : linhas) {
            const double b = Q_Nota->valueAt(linha, QStringLiteral("CODIGO_BANCO")).toDouble();
            if (!bancos.contains(b))
                bancos << b;
        }
        std::sort(bancos.begin(), bancos.end());
    }
    for (double b : bancos) {
        banco = b;
        // restricaoNotas inserts or binds the whole selection again for each bank, so the ids and
        // parameters of the previous run are dropped first. The bank goes in separately as the
        // BANCO parameter, not through the row list.
        LimpaClausulaIn(0);
        Q_Impressao_Boleto->close();
        Q_Impressao_Boleto->params().clear();
        const QString restricao = restricaoNotas(linhas, QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA"), *Q_Impressao_Boleto);
        Q_Impressao_Boleto->setSql(sql_impressao_boleto + restricao + QStringLiteral("\n ORDER BY T.NUMERO_TITULO"));
        Q_Impressao_Boleto->setParam(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"), primeiro, db::FieldType::Float);
        Q_Impressao_Boleto->setParam(QStringLiteral("BANCO"), banco, db::FieldType::Float);
        // An invalid QTime beside a valid date makes Qt use midnight, so the base date carries no
        // time of day.
        Q_Impressao_Boleto->setParam(QStringLiteral("DATA_BASE"), QDateTime(AdrockDateTimeEdit1->date(), QTime()), db::FieldType::DateTime);
        // The query isn't opened in this method; the bank's routine receives the window with text
        // and parameters already set.
        sales_invoices::ImprimeRotinaBanco(banco, this);
    }
    Q_Nota->close();
    Q_Nota->open();
}

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick()
{
    // Bank 0 isn't taken as all banks here, unlike in b_imprimeClick: a laser run needs one chosen
    // bank.
    if (numeroDe(CurrencyEdit1) == 0) {
        ui::information(QString::fromUtf8("Não é possível imprimir os boletos para o banco 000!!!"));
        return;
    }
    if (linhasSelecionadas().isEmpty()) {
        ui::messageBox(QString::fromUtf8(kSemSelecao), QString::fromUtf8(kAdvertencia), ui::Icon::Warning);
        return;
    }
    clausula_in.clear();
    LimpaClausulaIn(0);
    const QList<int> linhas = linhasSelecionadas();
    QVariantList notas;
    for (int linha : linhas) {
        const QVariant id = Q_Nota->valueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        // A note that fills several rows is handed on once, at its first place in the grid. The
        // table insert below isn't part of this test and runs for each row.
        if (!notas.contains(id))
            notas << id;
        if (ramoGravaClausula())
            InsereClausulaIn(0, id);
    }
    const auto& boletos = bank_slips::Janelas_Boleto();
    // The slips are printed through a function held in this structure; while none is set, a notice
    // is shown and the list isn't read again.
    if (!boletos.boletosNotas) {
        sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloImpressaoBoletos));
        return;
    }
    // A run refused for want of slips of the bank or of an account leaves the list and the
    // user's choice of notes as they are, to pick another bank; any other ending reads it again.
    if (!boletos.boletosNotas(this, notas, numeroDe(CurrencyEdit1), QDateTime(AdrockDateTimeEdit1->date(), QTime()), notaAvulsa_))
        return;
    Q_Nota->close();
    Q_Nota->open();
}

namespace sales_invoices {

// Opens the window for a single manual note. Q_Nota gets the manual text before its key is bound,
// as that text filters by SEQUENCIAL_NOTA_SAIDA instead of ROMANEIO. The true given to the
// constructor also selects the manual print query and is passed on to the laser run.
void ImprimeBoletosNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)
{
    TF_Nota_Faturada_Detalhe_Impressao janela(dono, true);
    janela.Empresa = empresa.toDouble();
    janela.Q_Nota->close();
    janela.Q_Nota->setSql(janela.Q_Nota_Avulsa->sqlText());
    janela.Q_Nota->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
    janela.abreNotas();
    janela.verificaIndice(QStringLiteral("A"), sequencialNotaSaida);
    ui::showModal(janela);
}

// Opens the window for a whole loading. Without marchant, Q_Nota keeps the text from the
// constructor; with it, the text of Q_NotaMarchant takes its place. Both bind the loading as
// ROMANEIO. Empresa must be set before showModal, because FormShow reads the laser setting and the
// branch for that company.
void ImprimeBoletosRomaneio(QWidget* dono, const QVariant& empresa, const QVariant& sequencialRomaneio, bool marchant)
{
    TF_Nota_Faturada_Detalhe_Impressao janela(dono, false);
    janela.Empresa = empresa.toDouble();
    janela.Q_Nota->close();
    if (marchant)
        janela.Q_Nota->setSql(janela.Q_NotaMarchant->sqlText());
    janela.Q_Nota->setParam(QStringLiteral("ROMANEIO"), sequencialRomaneio, db::FieldType::Float);
    janela.abreNotas();
    janela.verificaIndice(QStringLiteral("F"), sequencialRomaneio);
    ui::showModal(janela);
}

} // namespace sales_invoices

} // namespace trelm
