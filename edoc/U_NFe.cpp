/*
 * Generates the electronic invoice file for a list of invoice numbers, showing progress, and
 * reports which invoices were left out. gerarNFe drives the run: it reads the company's issuer
 * parameters, lets the generator work through the invoices with a callback that moves the progress
 * bar, then shows the outcome. When the caller and the parameters ask for it, Relatorio builds a
 * checking report from a database query, the preview shows it, and the user may then open the
 * transmission page. The generator's outcome stays in ultimoResultado after the run. TF_NFe_Msg is
 * the separate dialog that lists the invoices not written, with a hint that can be folded out.
 */
#include "edoc/U_NFe.h"

#include "edoc/ConsultasNFeTexto.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Line break inside the message texts.
const QChar kCR = QChar(13);

// font() gives a read-only reference, so the change is made on a copy and takes effect only
// through setFont.
void negrito(QLabel* l, bool ligado)
{
    QFont f = l->font();
    f.setBold(ligado);
    l->setFont(f);
}

} // namespace

// Returns a reference to one process-wide function, so assigning to it replaces how addresses are
// opened for every later call. The default hands the address to the desktop's own handler.
std::function<bool(const QString&)>& TF_NFe::abreEndereco()
{
    static std::function<bool(const QString&)> abre = [](const QString& endereco) {
        return QDesktopServices::openUrl(QUrl(endereco));
    };
    return abre;
}

// fonte is created here and lent by reference to the generator in each run, so it has to live as
// long as the dialog. The phase labels start hidden and appear one by one through fase.
TF_NFe::TF_NFe(QWidget* parent)
    : QDialog(parent), fonte(std::make_unique<edoc::ConsultasNFeTexto>(Database1()))
{
    setObjectName(QStringLiteral("F_NFe"));
    setWindowTitle(QStringLiteral(" Nota Fiscal Eletrônica"));
    auto* v = new QVBoxLayout(this);
    lblBuscandoNFs = new QLabel(QStringLiteral("Buscando dados das Notas Fiscais"), this);
    lblMontandoNFe = new QLabel(QStringLiteral("Montando estrutura do arquivo NFe"), this);
    lblGravandoNFe = new QLabel(QStringLiteral("Gravando arquivo NFe"), this);
    GaugeProgressao = new QProgressBar(this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe, GaugeProgressao})
        v->addWidget(w);
    for (QLabel* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe})
        l->setVisible(false);
    resize(380, 150);
}

TF_NFe::~TF_NFe() = default;

// Moves the bold mark from the finished phase to the current one; the first phase has no
// predecessor and passes null. Generation keeps the event loop busy, so without processEvents the
// labels would not repaint until the run ended.
void TF_NFe::fase(QLabel* atual, QLabel* anterior)
{
    if (anterior)
        negrito(anterior, false);
    atual->setVisible(true);
    negrito(atual, true);
    QApplication::processEvents();
}

// Only funcaoEmissor 1 shows this dialog, the checking report and the offer to transmit; with
// other values the file is still generated and the result messages still appear. The steps run in
// sequence on the calling thread, and the message dialogs hold it until they are answered.
void TF_NFe::gerarNFe(const std::vector<double>& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor)
{
    try {
        GaugeProgressao->setMaximum(count);
        GaugeProgressao->setValue(0);
        lblBuscandoNFs->setText(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal")
                                          : QStringLiteral("Buscando dados das Notas Fiscais"));
        // The dialog can serve several runs, so labels left visible by an earlier one are hidden
        // first.
        for (QLabel* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe})
            l->setVisible(false);
        const edoc::ParametrosEmissor parametros = edoc::ParametrosEmissor::daEmpresa(Database1(), EmpresaAtual());
        fase(lblBuscandoNFs, nullptr);
        edoc::GeradorArquivoNFe gerador(Database1(), *fonte);
        bool montando = false;
        // The callback runs during gera. Its first call marks the end of the search phase, so the
        // window and the second label appear only once there is an invoice to process. montando is
        // captured by reference, which ties the callback to this call's scope.
        gerador.aCadaNota = [this, funcaoEmissor, &montando] {
            if (!montando) {
                montando = true;
                if (funcaoEmissor == 1)
                    show();
                fase(lblMontandoNFe, lblBuscandoNFs);
            }
            GaugeProgressao->setValue(GaugeProgressao->value() + 1);
        };
        // Takes the first count numbers, bounded at both ends: with 5 numbers, a count of 3 gives
        // 3, a count of 8 gives 5 and a negative count gives none. The clamp to zero comes before
        // the cast, since a negative int would become a huge size_t.
        std::vector<double> pedidas(nronf.begin(), nronf.begin() + std::min<size_t>(nronf.size(), size_t(std::max(count, 0))));
        ultimoResultado = gerador.gera(pedidas, tpnf, nfini, parametros);
        // If the callback never ran, the search label is still the bold one and must be the one
        // reset.
        fase(lblGravandoNFe, montando ? lblMontandoNFe : lblBuscandoNFs);
        if (!ultimoResultado.arquivo.isEmpty())
            ui::information(QStringLiteral("Arquivo ") + ultimoResultado.nome + QStringLiteral(" gerado com sucesso!") + kCR
                            + QStringLiteral("Salvo em: ") + parametros.pasta);
        // Independent of the success message: a run that writes some invoices and leaves out
        // others shows both.
        if (!ultimoResultado.naoEscritas.empty()) {
            TF_NFe_Msg msg(this);
            msg.preencher_grid(ultimoResultado.naoEscritas, int(ultimoResultado.naoEscritas.size()));
            ui::showModal(msg);
        }
        close();
        // Stays false unless the report is built and has rows, so transmission is never offered
        // after an empty check.
        bool temConferencia = false;
        if (funcaoEmissor == 1 && parametros.imprimeConferencia == 1) {
            // The report keeps a raw pointer to dados. Declaring dados first makes it be destroyed
            // last, after the preview and the report are finished with it.
            std::unique_ptr<report::TableData> dados;
            const std::unique_ptr<report::BandReport> relatorio = Relatorio(dados);
            temConferencia = dados && dados->rowCount() > 0;
            TF_Preview preview(this);
            preview.Execute(*relatorio);
        }
        if (funcaoEmissor == 1 && parametros.tipoEmissor == 1 && parametros.imprimeConferencia == 1 && temConferencia
            && ui::confirm(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + kCR + QStringLiteral("Deseja transmití-la(s)?")))
            abreEndereco()(QStringLiteral("http://") + parametros.ip + QLatin1Char(':') + parametros.porta
                           + QStringLiteral("/trelm-nfe/"));
        LimpaClausulaIn(2);
    } catch (const std::exception& e) {
        // Callers receive a plain runtime_error with the original text; the original exception
        // type is not preserved.
        throw std::runtime_error(e.what());
    }
}

// Builds the checking report, one group per invoice with its items as detail rows. The rows go
// into dados, which the caller owns and must keep alive while the returned report is in use,
// because the report only points to it.
std::unique_ptr<report::BandReport> TF_NFe::Relatorio(std::unique_ptr<report::TableData>& dados)
{
    using report::Element;
    const db::Result r = Database1().execute(edoc::SqlRelatorioConferencia().join('\n'));
    QStringList campos;
    // Column names are put in upper case to match the field names used in the bands below,
    // whatever case the database returns.
    for (const auto& c : r.columns())
        campos << c.name.toUpper();
    dados = std::make_unique<report::TableData>(campos);
    for (int i = 0; i < r.rowCount(); ++i)
        dados->addRow(r.row(i));

    auto rel = std::make_unique<report::BandReport>();
    rel->title = QStringLiteral("DANFE de Conferência");
    rel->setup = report::PageSetup::a4();
    rel->data = dados.get();
    report::FontSpec titulo;
    titulo.pointSize = 9;
    titulo.bold = true;
    report::FontSpec pequena;
    pequena.pointSize = 7;

    // Invoice data goes in the group header and footer, with the item lines between them. The key
    // is the invoice id, and newPage starts each invoice on its own page.
    report::Group nota;
    nota.keyField = QStringLiteral("ID_NOTA_FISCAL");
    nota.newPage = true;
    report::Band& h = nota.header;
    // Must cover the lowest row: a field takes 7 units, so the one at y 82 ends at 89.
    h.height = 92;
    auto secao = [&](const QString& nome, double y, const QString& texto) {
        h.add(Element::box({0, y, 190, 4.5}, 0.2, QColor(230, 230, 230)));
        h.add(Element::label(nome, {1, y + 0.3, 188, 4}, texto, titulo));
    };
    // Puts a small caption 3 high above a value 4 high, so rows are 7 apart: NOME_DEST at y 36 has
    // its value from 39 to 43, where the ENDERECO_DEST row begins. The caption is named "r" plus
    // the field, which keeps it distinct from the value element.
    auto campo = [&](const QString& rotulo, const QString& f, double x, double y, double w) {
        h.add(Element::label(QStringLiteral("r") + f, {x, y, w, 3}, rotulo, pequena));
        h.add(Element::dataField(f, {x, y + 3, w, 4}, f));
    };
    h.add(Element::box({0, 0, 190, 22}));
    h.add(Element::dataField(QStringLiteral("NOME_EMIT"), {2, 1, 110, 6}, QStringLiteral("NOME_EMIT"), titulo));
    h.add(Element::dataField(QStringLiteral("ENDERECO_EMIT"), {2, 8, 110, 4}, QStringLiteral("ENDERECO_EMIT")));
    h.add(Element::dataField(QStringLiteral("MUNICIPIO_EMIT"), {2, 13, 110, 4}, QStringLiteral("MUNICIPIO_EMIT")));
    h.add(Element::label(QStringLiteral("lblDanfe"), {115, 1, 73, 6}, QStringLiteral("DANFE"), titulo));
    campo(QStringLiteral("Nº"), QStringLiteral("NUMERO_DOCUMENTO"), 115, 8, 35);
    campo(QStringLiteral("Série"), QStringLiteral("SERIE"), 152, 8, 36);
    campo(QStringLiteral("CNPJ"), QStringLiteral("CNPJ_EMIT_F"), 115, 15, 73);
    campo(QStringLiteral("Natureza da Operação"), QStringLiteral("NATUREZA_OPERACAO"), 0, 23, 120);
    campo(QStringLiteral("Chave de Acesso"), QStringLiteral("CHAVE_ACESSO"), 120, 23, 70);
    secao(QStringLiteral("secDest"), 31, QStringLiteral("Destinatário / Remetente"));
    campo(QStringLiteral("Nome / Razão Social"), QStringLiteral("NOME_DEST"), 0, 36, 110);
    campo(QStringLiteral("CNPJ / CPF"), QStringLiteral("CNPJ_DEST_F"), 110, 36, 45);
    campo(QStringLiteral("Data Emissão"), QStringLiteral("DATA_EMISSAO"), 155, 36, 35);
    campo(QStringLiteral("Endereço"), QStringLiteral("ENDERECO_DEST"), 0, 43, 95);
    campo(QStringLiteral("Município"), QStringLiteral("MUNICIPIO_DEST"), 95, 43, 60);
    campo(QStringLiteral("Saída"), QStringLiteral("DATA_SAIDA"), 155, 43, 20);
    campo(QStringLiteral("Hora"), QStringLiteral("HORA_SAIDA"), 175, 43, 15);
    secao(QStringLiteral("secFatura"), 51, QStringLiteral("Fatura"));
    campo(QStringLiteral("Pagamento"), QStringLiteral("DESCRICAO_FATURAMENTO"), 0, 56, 40);
    h.add(Element::label(QStringLiteral("rFATURAS"), {40, 56, 150, 3}, QStringLiteral("Duplicatas"), pequena));
    // Starts empty and is filled by name in beforePrint. The box ends at 59 + 5 = 64, exactly
    // where the tax section starts, so wrapped text is clipped instead of running over it.
    Element faturas = Element::label(QStringLiteral("FATURAS"), {40, 59, 150, 5}, QString(), pequena);
    faturas.wordWrap = true;
    faturas.clip = true;
    h.add(faturas);
    // The titles of each invoice, read again for every invoice the report reaches.
    h.beforePrint = [](report::BandContext& ctx) {
        const db::Result f = Database1().execute(edoc::SqlRelatorioFatura().join('\n'),
                                                 db::Params().set("NOTA", ctx.value(QStringLiteral("ID_NOTA_FISCAL"))));
        QStringList linhas;
        // The three values are substituted in a single arg call, so a percent sign inside one is
        // not taken for a placeholder. An invoice without titles leaves the list empty and prints
        // a blank text.
        for (int i = 0; i < f.rowCount(); ++i)
            linhas << QStringLiteral("%1  Venc. %2  R$ %3")
                          .arg(f.value(i, QStringLiteral("NDUP")).toString(),
                               f.value(i, QStringLiteral("DATA_VENCIMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                               format::formatFloat(QStringLiteral("#,##0.00"), f.value(i, QStringLiteral("VDUP")).toDouble()));
        ctx.setText(QStringLiteral("FATURAS"), linhas.join(QStringLiteral(";  ")));
    };
    secao(QStringLiteral("secImposto"), 64, QStringLiteral("Cálculo do Imposto"));
    campo(QStringLiteral("Base ICMS"), QStringLiteral("BASE_ICMS"), 0, 69, 38);
    campo(QStringLiteral("Valor ICMS"), QStringLiteral("VALOR_ICMS"), 38, 69, 38);
    campo(QStringLiteral("Valor Produtos"), QStringLiteral("VPROD"), 76, 69, 38);
    campo(QStringLiteral("Frete"), QStringLiteral("VFRETE"), 114, 69, 38);
    campo(QStringLiteral("Valor Total"), QStringLiteral("VNF"), 152, 69, 38);
    secao(QStringLiteral("secTransp"), 77, QStringLiteral("Transportador / Volumes Transportados"));
    campo(QStringLiteral("Frete por conta"), QStringLiteral("MODALIDADE_FRETES"), 0, 82, 40);
    campo(QStringLiteral("CNPJ"), QStringLiteral("CNPJ_TRANSP_F"), 40, 82, 50);
    campo(QStringLiteral("Peso Bruto"), QStringLiteral("PESO_BRUTO"), 90, 82, 50);
    campo(QStringLiteral("Peso Líquido"), QStringLiteral("PESO_LIQUIDO"), 140, 82, 50);

    report::Band& rodape = nota.footer;
    rodape.height = 30;
    rodape.add(Element::box({0, 2, 190, 4.5}, 0.2, QColor(230, 230, 230)));
    rodape.add(Element::label(QStringLiteral("secAdicionais"), {1, 2.3, 188, 4}, QStringLiteral("Dados Adicionais"), titulo));
    rodape.add(Element::label(QStringLiteral("lblInfCpl"), {0, 8, 120, 4}, QStringLiteral("INFORMAÇÔES COMPLEMENTARES"), pequena));
    rodape.add(Element::label(QStringLiteral("lblFisco"), {122, 8, 68, 4}, QStringLiteral("RESERVADO AO FISCO"), pequena));
    rodape.add(Element::box({0, 12, 120, 16}));
    rodape.add(Element::box({122, 12, 68, 16}));
    // The group is copied into the report here. Elements added through h, rodape or the lambdas
    // after this point would not reach it.
    rel->groups.push_back(nota);

    // Holds the section title from 0 to 3 and the column captions from 3 to 6.
    rel->columnHeader.height = 6;
    struct Col {
        const char* titulo;
        const char* campo;
        double x, w;
    };
    // Shared by the header and detail loops, so each caption stays above its values. The columns
    // adjoin and must end at 190: CST starts at 170 and is 20 wide. Titles have accents and are
    // read as UTF-8, while field names are plain ASCII.
    const Col cols[] = {{"Código", "CODIGO_PRODUTO", 0, 20}, {"Descrição", "DESCRICAO", 20, 80},
                        {"Un", "UNIDADE_TRIBUTAVEL", 100, 10}, {"Qtde", "QUANTIDADE", 110, 20},
                        {"Vlr. Unit.", "VALOR_UNITARIO_N", 130, 20}, {"Vlr. Total", "TOTAL_ITEM", 150, 20},
                        {"CST", "CST_ICMS", 170, 20}};
    rel->columnHeader.add(Element::label(QStringLiteral("secItens"), {0, 0, 190, 3}, QStringLiteral("Dados do Produto/Serviço"),
                                         pequena));
    for (const Col& c : cols)
        rel->columnHeader.add(Element::label(QStringLiteral("t") + QString::fromLatin1(c.campo), {c.x, 3, c.w, 3},
                                             QString::fromUtf8(c.titulo), pequena));
    report::Band& d = rel->detail();
    d.height = 4;
    for (const Col& c : cols)
        d.add(Element::dataField(QString::fromLatin1(c.campo), {c.x, 0, c.w, 4}, QString::fromLatin1(c.campo), pequena));
    return rel;
}

// Starts with the hint folded away, at the height btnDicaClick returns to when it hides the hint
// again.
TF_NFe_Msg::TF_NFe_Msg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_NFe_Msg"));
    setWindowTitle(QStringLiteral("Atenção"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"), this));
    grid = new QTableWidget(0, 3, this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No header is needed because each cell carries its own caption, such as "Série: ".
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 60);
    grid->setColumnWidth(2, 326);
    v->addWidget(grid);
    auto* botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnDica = new QPushButton(QStringLiteral("Dica >>"), this);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnDica);
    v->addLayout(botoes);
    gbDica = new QGroupBox(QStringLiteral("Dica"), this);
    auto* d = new QVBoxLayout(gbDica);
    auto* texto = new QLabel(
        QStringLiteral("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota "
                       "Fiscal \nEletrônica, por favor, verifique as seguintes situações:\n\n- No cadastro de "
                       "Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP \ncadastrado no "
                       "sistema;\n\n- No cadastro de CEP verifique se o campo Cidade está preenchido;"),
        gbDica);
    d->addWidget(texto);
    gbDica->setVisible(false);
    v->addWidget(gbDica);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnDica, &QPushButton::clicked, this, ui::guarded([this] { btnDicaClick(); }));
    resize(500, 233);
    btnDica->setFocus();
}

// mtx_linha sets the number of rows, but filling also stops at the end of mtx_nota: 5 rows for 3
// invoices leaves two blank. The table takes ownership of the items and deletes those it replaces.
void TF_NFe_Msg::preencher_grid(const std::vector<edoc::NotaSolicitada>& mtx_nota, int mtx_linha)
{
    grid->setRowCount(mtx_linha);
    for (int i = 0; i < mtx_linha && i < int(mtx_nota.size()); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(QStringLiteral("Nota: ") + mtx_nota[size_t(i)].numero));
        grid->setItem(i, 1, new QTableWidgetItem(QStringLiteral("Série: ") + mtx_nota[size_t(i)].serie));
        grid->setItem(i, 2, new QTableWidgetItem(QStringLiteral("Destinatário: ") + mtx_nota[size_t(i)].destinatario));
    }
}

void TF_NFe_Msg::btnDicaClick()
{
    // isVisible is true only while the dialog itself is on screen, so the toggle works from the
    // shown state; before that it would always choose to unfold.
    const bool mostrar = !gbDica->isVisible();
    gbDica->setVisible(mostrar);
    btnDica->setText(mostrar ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    // Keeps a width the user may have changed and switches only the height, 370 with the hint and
    // 233 without.
    resize(width(), mostrar ? 370 : 233);
}

} // namespace trelm
