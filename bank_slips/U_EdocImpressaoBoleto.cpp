/*
 * Prints or previews bank slips for receivable titles, with the queries, settings and slip object
 * of a run kept in the window. PreparaConsultaTitulos sets the SQL, AbreTitulos runs it, and
 * ConfereTitulos checks the first row and opens the company's parameters; then, title by title,
 * NumeraTitulo settles number and bank and PreencheBoleto fills gbBoleto. The order matters, as
 * each step reads what earlier ones left in the queries and members. Failures pass through Falha
 * and Mensagem, where ImpressaoBoletoPelaTelaTituloReceber decides between an exception and a
 * dialog.
 */
#include "bank_slips/U_EdocImpressaoBoleto.h"

#include "bank_slips/BoletosNotas.h"
#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/GerenciadorEdoc.h"
#include "bank_slips/NossoNumero.h"
#include "bank_slips/U_MensagemNossoNumero.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/com/Automation.h"
#include "platform/dataset/Query.h"
#include "platform/report/QueryData.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

#include <qpdf/QPDF.hh>

#include <stdexcept>

namespace trelm {

namespace bank_slips {
// A single flag for the whole program, not one per window: building a TF_eDocImpressaoBoleto sets
// it back to false.
bool AvisoNotificacaoExibido = false;
} // namespace bank_slips

namespace {


// The lookups of the fill, the agency and observation through the window's own queries.
class FontesJanela : public bank_slips::FontesBanco {
public:
    // Keeps a reference, so the window must outlive this object; the methods below create it as a
    // local.
    explicit FontesJanela(TF_eDocImpressaoBoleto& janela) : janela_(janela) {}

    bank_slips::LinhaBoleto agencia(const QVariant& conta, const QVariant& correspondente) override
    {
        dataset::Query& q = *janela_.Q_AgenciaBoleto;
        q.close();
        q.setParam(QStringLiteral("SEQ_CONTA_CORRENTE"), conta, db::FieldType::Float);
        q.setParam(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), correspondente, db::FieldType::Float);
        q.open();
        // The row is taken out before the query closes, so the caller does not depend on an open
        // cursor.
        const auto linha = bank_slips::LinhaBoleto::daConsulta(q);
        q.close();
        return linha;
    }
    bank_slips::LinhaBoleto observacaoBanco(const QString& banco, const QVariant& conta) override
    {
        dataset::Query& q = *janela_.Q_Observacao_Banco;
        q.close();
        q.setParam(QStringLiteral("BANCO"), banco.toDouble(), db::FieldType::Float);
        q.setParam(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta, db::FieldType::Float);
        q.open();
        const auto linha = bank_slips::LinhaBoleto::daConsulta(q);
        q.close();
        return linha;
    }

private:
    TF_eDocImpressaoBoleto& janela_;
};

} // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    setWindowTitle(QStringLiteral("Detalhe Nota Faturada"));
    B_OK->setVisible(false);
    B_Cancela->setVisible(false);
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                       [this] { close(); });
    B_Impressao = NovoBotao(ToolBar1, QStringLiteral("B_Impressao"), QStringLiteral("&Impressão"), QString(),
                            [this] { B_ImpressaoClick(); });
    B_Impressao->setVisible(false);

    Q_Impressao_Boleto_Laser = bank_slips::NovaConsulta(this, QStringLiteral("Q_Impressao_Boleto_Laser"), bank_slips::SqlBoletoLaser());
    Q_Impressao_Boleto_Avulsa_Laser =
        bank_slips::NovaConsulta(this, QStringLiteral("Q_Impressao_Boleto_Avulsa_Laser"), bank_slips::SqlBoletoAvulso());
    Q_Parametros = bank_slips::NovaConsulta(this, QStringLiteral("Q_Parametros"), bank_slips::SqlParametrosVendas());
    Q_ParametrosFinanceiro = bank_slips::NovaConsulta(this, QStringLiteral("Q_ParametrosFinanceiro"), bank_slips::SqlParametrosFinanceiro());
    Q_DadosCedente = bank_slips::NovaConsulta(this, QStringLiteral("Q_DadosCedente"), bank_slips::SqlDadosCedente());
    Q_AgenciaBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_AgenciaBoleto"), bank_slips::SqlAgenciaBoleto());
    Q_Observacao_Banco = bank_slips::NovaConsulta(this, QStringLiteral("Q_Observacao_Banco"), bank_slips::SqlObservacaoBanco());
    qryDadosEmail = bank_slips::NovaConsulta(this, QStringLiteral("qryDadosEmail"), bank_slips::SqlDadosEmail());
    qryEntidade = bank_slips::NovaConsulta(this, QStringLiteral("qryEntidade"), bank_slips::SqlEntidadeEmail());
    Q_Duplicata = bank_slips::NovaConsulta(this, QStringLiteral("Q_Duplicata"), bank_slips::SqlDuplicata());
    gbBoleto = new TgbTitulo(this);
    // Must come after Q_Duplicata is created, because the report is bound to that query.
    montaDuplicata();
    // The merge library is linked into the program: usable when it answers with its version.
    BibliotecaPDFDisponivel = [] { return !QPDF::QPDFVersion().empty(); };
    bank_slips::AvisoNotificacaoExibido = false;

    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    // Unchanged copies of both texts. PreparaConsultaTitulos overwrites the SQL of
    // Q_Impressao_Boleto_Laser, so each run has to start from these and not from the query.
    sql_boleto_laser = Q_Impressao_Boleto_Laser->sql().join(u'\n');
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser->sql().join(u'\n');
    const db::Result config =
        Database1().execute(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM TRELM.CONFIG_TRELM FETCH FIRST 1 ROWS ONLY"));
    // Without a configuration row the profile is the empty text, and the "METODO_E" case of
    // AbreParametros does not apply.
    Metodo_Faturamento = config.rowCount() ? bank_slips::LinhaBoleto::textoDe(config.value(0, 0)) : QString();
    Calculo_Mora = bank_slips::LinhaBoleto::textoDe(BuscaConfig("calculo_mora"));
    Calculo_Multa = bank_slips::LinhaBoleto::textoDe(BuscaConfig("calculo_multa"));
}

// Defined here, where QueryData.h is included, because destroying dadosDuplicata_ needs the
// complete type of what it holds.
TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

// Callers count on not getting control back in either mode. textoDialogo is another wording for
// the dialog alone; the exception carries texto.
void TF_eDocImpressaoBoleto::Falha(const QString& texto, const QString& textoDialogo)
{
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw std::runtime_error(texto.toStdString());
    ui::error(textoDialogo.isEmpty() ? texto : textoDialogo);
    platform::silentAbort();
}

// Unlike Falha, this returns after the dialog and the caller carries on. In exception mode
// gravidade plays no part: even an Informacao throws.
void TF_eDocImpressaoBoleto::Mensagem(const QString& texto, Gravidade gravidade)
{
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw std::runtime_error(texto.toStdString());
    switch (gravidade) {
    case Gravidade::Erro: ui::error(texto); break;
    case Gravidade::Aviso: ui::warning(texto); break;
    case Gravidade::Informacao: ui::information(texto); break;
    }
}

void TF_eDocImpressaoBoleto::PreparaConsultaTitulos(bool avulsa, bool notas, const QString& ordem)
{
    // The first pass turns both criteria off and the second turns one back on: CRITERIO-01 when
    // notas is true, otherwise CRITERIO-00. The standalone text also goes into
    // Q_Impressao_Boleto_Laser, so later steps read one query in either case.
    QString sql = AlternaTrechosSQL(avulsa ? sql_boleto_avulso : sql_boleto_laser,
                                    {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    sql = AlternaTrechosSQL(sql, {notas ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
    Q_Impressao_Boleto_Laser->close();
    // ordem is appended as it stands, so it must bring its own leading blank.
    Q_Impressao_Boleto_Laser->setSql(sql + ordem);
}

void TF_eDocImpressaoBoleto::AbreParametros()
{
    // The company comes from the row under the cursor, the first title in B_ImpressaoClick, and
    // serves the whole run; the loop there does not look it up again.
    const bank_slips::LinhaBoleto primeira = bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser);
    for (dataset::Query* q : {Q_ParametrosFinanceiro, Q_Parametros}) {
        q->close();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), primeira.valor(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float);
        q->open();
    }
    // Under the "METODO_E" profile the payee of companies 1 and 2 is company 3 and 4.
    double local = primeira.numero(QStringLiteral("EMPRESA_LOCAL"));
    if (Metodo_Faturamento == QLatin1String("METODO_E") && (local == 1 || local == 2))
        local += 2;
    Q_DadosCedente->close();
    Q_DadosCedente->setParam(QStringLiteral("CODIGO_EMPRESA"), local, db::FieldType::Float);
    Q_DadosCedente->open();
}

QString TF_eDocImpressaoBoleto::GeraNossoNumero(double sequencialTituloReceber)
{
    return bank_slips::GeraNossoNumero(Database1(), sequencialTituloReceber);
}

// The SQL must be in place and the query closed, as PreparaConsultaTitulos leaves it. An empty
// result ends in Falha, so first() is meant to be reached with a title present.
void TF_eDocImpressaoBoleto::AbreTitulos(const QDateTime& dataBase, int opcaoValor)
{
    dataset::Query& q = *Q_Impressao_Boleto_Laser;
    q.setParam(QStringLiteral("DATA_BASE"), dataBase, db::FieldType::DateTime);
    q.setParam(QStringLiteral("OPCAO_VALOR"), opcaoValor, db::FieldType::Integer);
    q.open();
    if (q.isEmpty())
        Falha(QStringLiteral("Não há boletos a serem impressos!"));
    q.first();
}

// The checks look at the first title. With conferir false they are skipped, but the library test
// and the parameter queries still run.
void TF_eDocImpressaoBoleto::ConfereTitulos(bool conferir)
{
    const bank_slips::LinhaBoleto primeira = bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser);
    if (conferir) {
        if (primeira.nulo(QStringLiteral("CODIGO_BANCO")))
            Falha(QStringLiteral("O título referente a nota ") + primeira.texto(QStringLiteral("NOTA_SAIDA")) +
                  QStringLiteral(" não esta relacionado a nenhum banco!"));
        if (primeira.nulo(QStringLiteral("CONTA_CORRENTE_DEFAULT")))
            Falha(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    }
    // In dialog mode Mensagem returns, so a missing library is reported and the run goes on to
    // AbreParametros.
    if (!BibliotecaPDFDisponivel())
        Mensagem(QStringLiteral("É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. "),
                 Gravidade::Erro);
    AbreParametros();
}

// Returns true when the component has already printed the title, and the caller must then skip its
// own fill and print. InstrucoesCaixaCobreBemX reads the members set here, so this has to run
// first for each title.
bool TF_eDocImpressaoBoleto::NumeraTitulo(const bank_slips::LinhaBoleto& linha)
{
    Codigo_Banco = linha.numero(QStringLiteral("CODIGO_BANCO"));
    Banco_Correspondente = linha.valor(QStringLiteral("BANCO_CORRESPONDENTE"));
    conta_correspondente = linha.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    NumeroBoletoTitulo = GeraNossoNumero(linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
    const bool correspondente = !Banco_Correspondente.isNull();
    // A correspondent bank takes over both bank and account. A title of bank 10 with correspondent
    // 20 is checked against the range of bank 20 and the correspondent account; without one,
    // against bank 10 and the title's default account.
    banco_NN = correspondente ? Banco_Correspondente.toDouble() : Codigo_Banco;
    sequencial_conta = correspondente ? conta_correspondente.toDouble() : linha.numero(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    bank_slips::VerificaFaixaNossoNumero(banco_NN, sequencial_conta);
    if (linha.numero(QStringLiteral("UTILIZA_COBREBEMX")) != 1)
        return false;
    // The component prints this title itself; nothing is stored, sent or merged for it, and
    // the run goes on with the next title.
    ImprimirBoletoCobreBemX();
    return true;
}

// Fills the shared gbBoleto from the row under the cursor and copies the results of the fill to
// the members. With direta true the agency data, LinhaDigitavel and LinhasInstrucao keep their
// earlier values, so DadosHomologacao relies on a fill with direta false for its agency part.
void TF_eDocImpressaoBoleto::PreencheBoleto(int opcaoValor, bool direta)
{
    bank_slips::ContextoPreenchimento ctx;
    ctx.metodoFaturamento = Metodo_Faturamento;
    ctx.calculoMora = Calculo_Mora;
    ctx.opcaoValor = opcaoValor;
    ctx.numeroBoletoTitulo = NumeroBoletoTitulo;
    ctx.dadosCedente = bank_slips::LinhaBoleto::daConsulta(*Q_DadosCedente);
    ctx.parametros = bank_slips::LinhaBoleto::daConsulta(*Q_Parametros);
    ctx.impressaoDireta = direta;
    if (direta) {
        Q_ParametrosFinanceiro->close();
        Q_ParametrosFinanceiro->open();
    }
    // If the query is closed or has no row, ctx keeps its default parametrosFinanceiro.
    if (Q_ParametrosFinanceiro->isActive() && !Q_ParametrosFinanceiro->isEmpty())
        ctx.parametrosFinanceiro = bank_slips::LinhaBoleto::daConsulta(*Q_ParametrosFinanceiro);
    FontesJanela fontes(*this);
    bank_slips::PreenchimentoBoleto fill(ctx, fontes);
    const auto r = fill.Preenche(bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser), *gbBoleto);
    ObservacaoValorAbatimento = r.observacaoValorAbatimento;
    ObservacaoDiasProtesto = r.observacaoDiasProtesto;
    V_ObservacaoBoleto = r.observacaoBoleto;
    if (!direta) {
        V_PostoAgencia = r.postoAgencia;
        V_DadosAgenciaBoleto = r.dadosAgenciaBoleto;
        // Read from gbBoleto, so it has to follow Preenche.
        LinhaDigitavel = bank_slips::PreenchimentoBoleto::LinhaDigitavel(*gbBoleto);
        LinhasInstrucao = r.linhasInstrucao;
    }
    LocalPagamento = r.localPagamento;
}

bank_slips::LinhaBoleto TF_eDocImpressaoBoleto::AgenciaCobreBemX(const bank_slips::LinhaBoleto& linha)
{
    FontesJanela fontes(*this);
    return fontes.agencia(linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")),
                          linha.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")));
}

QString TF_eDocImpressaoBoleto::InstrucoesCaixaCobreBemX(const bank_slips::LinhaBoleto& linha, bool& comAbatimento)
{
    // Cleared first, so that the early return for a bank and account without a note also reports
    // no abatement.
    comAbatimento = false;
    FontesJanela fontes(*this);
    const QString banco = Banco_Correspondente.isNull() ? QString::number(Codigo_Banco, 'f', 0)
                                                         : bank_slips::LinhaBoleto::textoDe(Banco_Correspondente);
    // With NotasSaida set, the account is the one NumeraTitulo settled on, which is the
    // correspondent's if there is one. Otherwise the title's default account is used, even with a
    // correspondent bank.
    const QVariant conta = NotasSaida ? QVariant(sequencial_conta) : linha.valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    const bank_slips::LinhaBoleto obs = fontes.observacaoBanco(banco, conta);
    if (obs.nulo(QStringLiteral("OBSERVACAO_BOLETO")))
        return {};
    // The component's text treats the abatement as the title's value run does, whatever the
    // value option of the run.
    bank_slips::ContextoPreenchimento ctx;
    ctx.metodoFaturamento = Metodo_Faturamento;
    ctx.calculoMora = Calculo_Mora;
    ctx.opcaoValor = 0;
    ctx.numeroBoletoTitulo = NumeroBoletoTitulo;
    ctx.notasSaida = NotasSaida;
    bank_slips::PreenchimentoBoleto fill(ctx, fontes);
    bank_slips::ResultadoPreenchimento r;
    const QString texto = fill.SubstituiMarcadores(obs.texto(QStringLiteral("OBSERVACAO_BOLETO")), linha,
                                                   static_cast<int>(obs.numero(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))), r);
    comAbatimento = r.observacaoValorAbatimento == 1;
    return texto;
}

// Pairs the row under the cursor with members left by the fill, so it must be taken before the
// cursor moves on.
bank_slips::DadosHomologacao TF_eDocImpressaoBoleto::DadosHomologacao() const
{
    bank_slips::DadosHomologacao d;
    d.titulo = bank_slips::LinhaBoleto::daConsulta(*Q_Impressao_Boleto_Laser);
    d.financeiro = bank_slips::LinhaBoleto::daConsulta(*Q_ParametrosFinanceiro);
    d.vendas = bank_slips::LinhaBoleto::daConsulta(*Q_Parametros);
    d.observacao = V_ObservacaoBoleto;
    d.postoAgencia = V_PostoAgencia;
    d.dadosAgencia = V_DadosAgenciaBoleto;
    return d;
}

void TF_eDocImpressaoBoleto::B_ImpressaoClick()
{
    bank_slips::GerenciadorEdoc* edoc = bank_slips::F_eDoc();
    // The manager may be absent, hence the null test first. The standalone text is used when it is
    // showing with that tab visible, otherwise the laser text; both run with CRITERIO-01.
    PreparaConsultaTitulos(edoc && edoc->Showing() && edoc->TabSheetNFeVisivel(), true, QStringLiteral(" ORDER BY t.nota_saida "));
    dataset::Query& q = *Q_Impressao_Boleto_Laser;
    AbreTitulos(DataServidor(), 0);
    ConfereTitulos(true);
    // The agency and observation lookups of the fill go through queries of their own, so they do
    // not move this cursor.
    for (q.first(); !q.eof(); q.next()) {
        if (NumeraTitulo(bank_slips::LinhaBoleto::daConsulta(q)))
            continue;
        PreencheBoleto(0, true);
        if (Imprimir == 1)
            gbBoleto->Imprimir();
        else
            gbBoleto->Visualizar();
    }
}

namespace bank_slips {

// For callers that hold the window. The inner call passes a DadosHomologacao and so picks the
// other overload, not this one.
void ValidarHomologacaoBoleto(const TF_eDocImpressaoBoleto& janela)
{
    ValidarHomologacaoBoleto(janela.DadosHomologacao());
}

} // namespace bank_slips

} // namespace trelm
