/*
 * Collects the parameters of a sanitary certificate or transit guide and runs the configured print
 * routine on a matrix printer. FormShow fills the defaults from the company's settings; Imprime
 * opens the note's items, sets the page geometry and hands this window to the routine. The routine
 * works through the window's public queries, running fields and methods, and the totals methods
 * pass it a snapshot built by dadosTotais. The document type must be chosen and the items found
 * before RDprint1 is opened.
 */
#include "sales_invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ImpressaoFretes.h"
#include "sales_invoices/RotinasImpressao.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Creates a line edit under the object name given; with maiusculas set, typed text is turned to
// upper case.
QLineEdit* edit(QWidget* pai, const char* nome, bool maiusculas = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maiusculas)
        sales_invoices::MaiusculasAoDigitar(e);
    return e;
}

// The matrix printer's design geometry: 44 lines of 142 columns, 6 lpi, 17 cpi.
void geometriaProjeto(report::MatrixPrinter& rd)
{
    rd.lines = 44;
    rd.columns = 142;
    rd.linesPerInch = 6;
    rd.pitch = report::MatrixPitch::Cpi17;
}

} // namespace

// Builds the controls, prepares the queries without opening them and connects the print form's
// preview and print events to Imprime. The note and the layout table are moved into members, so
// the window keeps its own copies.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* parent, NotaCertificado nota,
                                                                                 sales_invoices::LayoutCertificado layout)
    : TF_Print_Form(parent), nota_(std::move(nota)), layout_(std::move(layout))
{
    setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    setWindowTitle(QString::fromUtf8("Parâmetros de Impressão do Certificado / Guia"));
    auto* controles = new QWidget(Corpo);
    Corpo->layout()->addWidget(controles);
    auto* corpo = new QVBoxLayout(controles);

    rgTipoDocumento = new QGroupBox(QStringLiteral("Tipo Documento"), controles);
    rgTipoDocumento->setObjectName(QStringLiteral("rgTipoDocumento"));
    auto* tipos = new QHBoxLayout(rgTipoDocumento);
    tipoDocumento_ = new QButtonGroup(this);
    const char* rotulos[] = {"Guia Trânsito", "Certificado Sanitário"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(rotulos[i]), rgTipoDocumento);
        r->setObjectName(QStringLiteral("rgTipoDocumento%1").arg(i));
        // The id is the loop index, and Imprime tests it: 0 is the guide, 1 the certificate. No
        // button is checked here, so the user has to choose.
        tipoDocumento_->addButton(r, i);
        tipos->addWidget(r);
    }
    corpo->addWidget(rgTipoDocumento);

    auto* form = new QFormLayout;
    corpo->addLayout(form);
    edSerie = edit(controles, "edSerie");
    form->addRow(QString::fromUtf8("Série"), edSerie);
    edGrau1 = edit(controles, "edGrau1");
    edGrau1->setText(QStringLiteral("0"));
    edGrau2 = edit(controles, "edGrau2");
    edGrau2->setText(QStringLiteral("GRAUS"));
    auto* grausLinha = new QHBoxLayout;
    grausLinha->addWidget(edGrau1);
    grausLinha->addWidget(edGrau2);
    form->addRow(QStringLiteral("Graus"), grausLinha);
    edVias = new QSpinBox(controles);
    edVias->setObjectName(QStringLiteral("edVias"));
    edVias->setRange(0, 99);
    form->addRow(QStringLiteral("Vias"), edVias);
    AdrockDateTimeEdit3 = new QTimeEdit(controles);
    AdrockDateTimeEdit3->setObjectName(QStringLiteral("AdrockDateTimeEdit3"));
    AdrockDateTimeEdit3->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Hora Lacre"), AdrockDateTimeEdit3);
    edNumeroLacre = edit(controles, "edNumeroLacre");
    form->addRow(QString::fromUtf8("Número Lacre"), edNumeroLacre);
    edMeioTransporte = edit(controles, "edMeioTransporte", true);
    form->addRow(QStringLiteral("Meio Transporte"), edMeioTransporte);
    edPlaca = edit(controles, "edPlaca", true);
    form->addRow(QStringLiteral("Placa"), edPlaca);
    lblSif = new QLabel(QStringLiteral("SIF"), controles);
    EdtSif = edit(controles, "EdtSif");
    form->addRow(lblSif, EdtSif);
    edtEstabelecimentoOrigem = edit(controles, "edtEstabelecimentoOrigem", true);
    form->addRow(QStringLiteral("Estabelecimento de Origem"), edtEstabelecimentoOrigem);
    Memo1 = new QPlainTextEdit(controles);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    form->addRow(QString::fromUtf8("Observações"), Memo1);

    Q_Relatorio = new dataset::Query(&Database1(), this);
    // Both texts are kept because Imprime picks one again at each print.
    sqlRelatorio_ = sales_invoices::SqlRelatorioCertificado(false);
    sqlAlternativo_ = sales_invoices::SqlRelatorioCertificado(true);
    Q_Relatorio->setSql(sqlRelatorio_);
    Q_Verifica_Imprime_Dados = new dataset::Query(&Database1(), this);
    Q_Verifica_Imprime_Dados->setSql(sales_invoices::SqlVerificaImprimeDados());
    Q_Parametro_Impressao = new dataset::Query(&Database1(), this);
    Q_Parametro_Impressao->setSql(sales_invoices::SqlParametroImpressaoCertificado());
    geometriaProjeto(RDprint1);

    // One method serves both events; the flag matters only after the pages have been built.
    EventoVisualizaFilho = [this] { Imprime(false); };
    EventoImprimeFilho = [this] { Imprime(true); };
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() = default;

// Loads the settings of the note's company each time the window is shown, replacing the series,
// degrees and number of copies left in the fields.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow()
{
    TF_Print_Form::FormShow();
    for (dataset::Query* q : {Q_Verifica_Imprime_Dados, Q_Parametro_Impressao}) {
        // Closed before the parameter is set, so that a second showing reads the settings again.
        q->close();
        q->setParam(QStringLiteral("EMPRESA"), nota_.empresa, db::FieldType::Float);
        q->open();
    }
    edSerie->setText(Q_Parametro_Impressao->fieldByName(QStringLiteral("SERIE")).asString());
    edGrau1->setText(Q_Parametro_Impressao->fieldByName(QStringLiteral("GRAUS")).asString());
    edVias->setValue(int(Q_Parametro_Impressao->fieldByName(QStringLiteral("VIAS")).asInteger()));
    const bool informaSif = Q_Parametro_Impressao->fieldByName(QStringLiteral("INFORMAR_NUMERO_SIF")).asInteger() == 1;
    // Cleared even when the field is about to be hidden, because dadosTotais copies its text
    // whether it is visible or not.
    EdtSif->clear();
    EdtSif->setVisible(informaSif);
    lblSif->setVisible(informaSif);
    if (informaSif) {
        db::Params p;
        // The SIF is looked up for the company returned by EmpresaAtual(), while the settings
        // above are read for nota_.empresa. With no row found the field stays empty for typing.
        p.set(QStringLiteral("EMPRESA"), EmpresaAtual());
        const db::Result r =
            Database1().execute(QStringLiteral("SELECT SIF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"), p);
        if (r.rowCount() > 0)
            EdtSif->setText(r.value(0, 0).toString());
    }
}

// Runs one print or preview. The order counts: type, items, geometry, then the printer, so that a
// missing type or an empty note stops the run before RDprint1 is opened.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::Imprime(bool imprimir)
{
    const int tipo = tipoDocumento_->checkedId();
    if (tipo < 0) {
        ui::information(QStringLiteral("Informe o tipo de Documento para imprimir!"));
        return;
    }
    const QString rotinaGuia = sales_invoices::NomeRotinaConfig(QStringLiteral("imprime_guia_transito"));
    Q_Relatorio->close();
    // Layout G3 needs the items grouped differently, so the SQL is set anew at each run, while the
    // query is closed and before its parameter is given.
    Q_Relatorio->setSql(layout_.layoutGuia(rotinaGuia) == QLatin1String("G3") ? sqlAlternativo_ : sqlRelatorio_);
    Q_Relatorio->setParam(QStringLiteral("NOTA_SAIDA"), nota_.sequencialNotaSaida, db::FieldType::Float);
    Q_Relatorio->open();
    if (Q_Relatorio->isEmpty()) {
        ui::error(QString::fromUtf8("Não há produtos para imprimir!"));
        platform::silentAbort();
    }

    // RDprint1 lives as long as the window, so a previous run may have left another form's
    // geometry on it. The design values are restored first and the chosen form's geometry is
    // applied over them.
    geometriaProjeto(RDprint1);
    QString coluna;
    QString mensagem;
    if (tipo == 0) {
        coluna = QStringLiteral("imprime_guia_transito");
        mensagem = QString::fromUtf8("Não foi possível executar a impressão da(s) guia(s) de transito!");
        const QString layout = layout_.layoutGuia(rotinaGuia);
        // G9 and G10 have a page geometry that depends on whether the product is edible, so the
        // answer is fetched before GeometriaGuia is asked. That lookup can abort, which is why it
        // comes before RDprint1.open().
        if (layout == QLatin1String("G9") || layout == QLatin1String("G10"))
            layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        sales_invoices::GeometriaGuia(layout, layout_comestivel).aplica(RDprint1);
    } else {
        coluna = QStringLiteral("imprime_certificado_inspecao");
        mensagem = QString::fromUtf8("Não foi possível executar a impressão do(s) certificado(s) sanitário!");
        sales_invoices::GeometriaCertificado(layout_.layoutCertificado(sales_invoices::NomeRotinaConfig(coluna))).aplica(RDprint1);
    }
    RDprint1.open();
    // The routine is found through the setting named in coluna and receives this window, from
    // which it reaches RDprint1 and Q_Relatorio. A false result skips both the printer setup and
    // the preview; mensagem is the text for a failed run.
    const bool impresso = sales_invoices::ImprimeRotinaConfig(coluna, this, mensagem);
    RDprint1.close();
    // Printing asks where the pages go; the preview only shows them.
    if (impresso) {
        if (imprimir)
            RDprint1.setup();
        else
            RDprint1.preview(false);
    }
}

// Refreshes the final consignee and destination from the current item at each call, but decides
// ImprimeDiversos only while ChecouDiversos is false. Both values must differ from the initial
// ones: consignee A then B with destination X both times gives false. Later calls leave that
// decision alone.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos()
{
    Consignatario_Fim = Q_Relatorio->fieldByName(QStringLiteral("CONSIGNATARIO")).asString();
    Destino_Fim = Q_Relatorio->fieldByName(QStringLiteral("DESTINO")).asString();
    if (!ChecouDiversos) {
        ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
        ChecouDiversos = true;
    }
}

QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString& Line) const
{
    return sales_invoices::RemoveChar(Line);
}

// Returns the first column of the first row as the number that GeometriaGuia takes for G9 and G10.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel()
{
    db::Params p;
    // This lookup goes by note number and company together, unlike Q_Relatorio, which is bound to
    // sequencialNotaSaida alone.
    p.set(QStringLiteral("NOTA_SAIDA"), nota_.notaSaida);
    p.set(QStringLiteral("EMPRESA"), nota_.empresa);
    const db::Result r = Database1().execute(sales_invoices::SqlProdutoComestivel(), p);
    if (r.rowCount() == 0) {
        ui::error(QString::fromUtf8("Não há produtos para imprimir!"));
        // The return below reads row 0, so it relies on silentAbort() not coming back.
        platform::silentAbort();
    }
    return r.value(0, 0).toInt();
}

// Takes a snapshot for the totals block: the current record of Q_Relatorio, the typed fields, the
// routine's running totals and the settings. It is built anew at each call, so the routine must
// have brought Total_Peso, Total_Quantidade, Col and the consignee fields up to date, and must
// stand on the right item, before it asks for totals.
sales_invoices::DadosTotaisCertificado TF_Rel_Nota_Avulsa_Certificado_Inspecao::dadosTotais() const
{
    sales_invoices::DadosTotaisCertificado d;
    const auto campo = [this](const char* nome) { return Q_Relatorio->fieldByName(QString::fromLatin1(nome)); };
    d.notas = campo("NOTAS").asString();
    d.pontoEmbarque = campo("PONTO_EMBARQUE").asString();
    d.remetente = campo("REMETENTE").asString();
    d.rariridoza = campo("RARIRIDOZA").asString();
    d.destino = campo("DESTINO").asString();
    d.estabelecimentoOrigem = campo("ESTABELECIMENTO_ORIGEM").asString();
    d.cidade = campo("CIDADE").asString();
    // The field is looked for first because the result set may lack it; dataEmissao then keeps its
    // default.
    if (Q_Relatorio->findField(QStringLiteral("DATA_EMISSAO")))
        d.dataEmissao = campo("DATA_EMISSAO").asDateTime().date();
    d.serie = edSerie->text();
    d.grau1 = edGrau1->text();
    d.grau2 = edGrau2->text();
    d.horaLacre = AdrockDateTimeEdit3->time().toString(QStringLiteral("HH:mm"));
    d.numeroLacre = edNumeroLacre->text();
    d.meioTransporte = edMeioTransporte->text();
    d.sif = EdtSif->text();
    d.estabelecimentoDigitado = edtEstabelecimentoOrigem->text();
    d.vias = edVias->value();
    d.totalPeso = Total_Peso;
    d.totalQuantidade = Total_Quantidade;
    d.consignatarioIni = Consignatario_Ini;
    d.imprimeDiversos = ImprimeDiversos;
    d.col = Col;
    d.cidadeEmpresaEdoc = nota_.cidadeEdoc;
    d.nomeEmpresaEdoc = nota_.nomeEmpresaEdoc;
    // Only the value 1 turns the company's data on.
    d.imprimeDadosCertificado = Q_Verifica_Imprime_Dados->fieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).asInteger() == 1;
    d.metodoC = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_faturamento"))).toString() == QLatin1String("METODO_C");
    d.hoje = QDate::currentDate();
    return d;
}

// Like the other five totals methods, this passes the printer, a fresh snapshot and the layout
// table to the free function of the same name, so a routine needs only the window to print its
// closing block.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    sales_invoices::ImprimeTotaisCertificadoSanitario(RDprint1, dadosTotais(), layout_);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioModelo2()
{
    sales_invoices::ImprimeTotaisCertificadoSanitarioModelo2(RDprint1, dadosTotais(), layout_);
}
// The routine chooses the guide model by the method it calls; nothing here checks it against the
// configured layout.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoModelo1()
{
    sales_invoices::ImprimeTotaisGuiaTransitoModelo1(RDprint1, dadosTotais(), layout_);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoModelo2()
{
    sales_invoices::ImprimeTotaisGuiaTransitoModelo2(RDprint1, dadosTotais(), layout_);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoModelo3()
{
    sales_invoices::ImprimeTotaisGuiaTransitoModelo3(RDprint1, dadosTotais(), layout_);
}
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoModelo4()
{
    sales_invoices::ImprimeTotaisGuiaTransitoModelo4(RDprint1, dadosTotais(), layout_);
}

} // namespace trelm

namespace trelm::sales_invoices {

// Finds the outgoing note by its ID_NOTA_FISCAL and shows the parameter window for it. The city
// and company name come from the caller and are not read from the database.
void AbreCertificadoInspecao(QWidget* dono, const QVariant& idNotaFiscal, const QString& cidade, const QString& nomeEmpresa)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA\n"
                       " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        p);
    NotaCertificado nota;
    nota.cidadeEdoc = cidade;
    nota.nomeEmpresaEdoc = nomeEmpresa;
    // The indexes follow the SELECT's column order. With no row the three values stay null, and
    // those nulls are what the window's queries are bound to.
    if (r.rowCount() > 0) {
        nota.empresa = r.value(0, 0);
        nota.sequencialNotaSaida = r.value(0, 1);
        nota.notaSaida = r.value(0, 2);
    }
    // The window is a local object, so it is destroyed on return and leaves dono's children by
    // itself.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao janela(dono, nota);
    ui::showModal(janela);
}

} // namespace trelm::sales_invoices
