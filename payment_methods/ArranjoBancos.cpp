/*
 * Turns a paying bank and payment method code into a screen state for the four banks in its table.
 * ArranjaBanco chooses the sub-page and the controls that go with it, while LimpaCamposBanco
 * clears and defaults the columns of a row being inserted. Both find the bank's entry, then the
 * first method group matching the code, and branch on that group's type or on the bank. The steps
 * share one Passos, which gathers the state and a working copy of the row. Writes go into maps, so
 * a later step overrides an earlier one for the same control or column, and the order of steps
 * matters. Nothing here touches a control or the caller's row directly.
 */
#include "payment_methods/ArranjoBancos.h"

#include "payment_methods/BancosFavorecido.h"
#include "payment_methods/CodigoBarras.h"
#include "payment_methods/Codigos.h"
#include "payment_methods/ChavesPix.h"
#include "payment_methods/Contribuinte.h"

namespace trelm::payment_methods {

namespace {

// Columns the resets empty together.
const QStringList kBoleto{QStringLiteral("CODIGO_BARRA_BOLETO"),   QStringLiteral("LINHA_DIGITAVEL_BLOCO1"),
                          QStringLiteral("LINHA_DIGITAVEL_BLOCO2"), QStringLiteral("LINHA_DIGITAVEL_BLOCO3"),
                          QStringLiteral("LINHA_DIGITAVEL_BLOCO4"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
                          QStringLiteral("DATA_PAGAMENTO_BOLETO")};
// TIPO_CONTRIBUINTE is in this list, so a reset that empties it also drops the default
// LimpaCamposBanco has just written. The tax reset does not use this list and so keeps that
// default.
const QStringList kTributo{QStringLiteral("ID_FGTS"),
                           QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"),
                           QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"),
                           QStringLiteral("CODIGO_RECEITA_TRIBUTO"),
                           QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"),
                           QStringLiteral("TIPO_CONTRIBUINTE"),
                           QStringLiteral("ID_CONTRIBUINTE"),
                           QStringLiteral("NOME_CONTRIBUINTE"),
                           QStringLiteral("EXERCICIO"),
                           QStringLiteral("VALOR_OUTRAS_ENTIDADES"),
                           QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"),
                           QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"),
                           QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")};
// INDICATIVO_FORMA_PAGAMENTO belongs to this list. A reset that must keep the value written
// earlier has to name the other columns itself, as resetSafra does.
const QStringList kTransferencia{QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("COMP_TIPO_SERVICO"),
                                 QStringLiteral("FINALIDADE_TED"), QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")};
// The payee's account. It is emptied only for Pix methods, where a key or QR code can take its
// place; the other resets leave it alone.
const QStringList kConta{QStringLiteral("CODIGO_BANCO_FORNECEDOR"),   QStringLiteral("BANCO_CREDITO"),
                         QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                         QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR")};
const QStringList kPix{QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX"), QStringLiteral("PIX_QRCODE")};
// The columns behind the reference and payment-code controls that the tax page shows for code 16
// only; resetTributo empties them for the other tax codes.
const QStringList kReferenciaCodigo{QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"),
                                    QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"),
                                    QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")};

// Picks the arrangement step and the reset step for a group. Contas has an arrangement but no
// reset of its own.
enum class Tipo { Transferencia, Titulo, Contas, Tributo, Pix };

// A group of methods served by one sub-page: methods written as one text match a code occurring
// within it; `exato` needs the code itself.
struct Grupo {
    QString metodos;
    // Set for the single code 11, so that a mere part of it, such as "1", does not open the page.
    bool exato;
    QString aba;
    Tipo tipo;
};

// The entries in Bancos() are filled by position, so adding or moving a field here means changing
// every entry there in the same way.
struct Banco {
    int banco;
    QString paginas;         // the bank's page control
    QString favorecido;      // the payee panel
    bool zeraAoInserir;      // the arrangement empties the compensation and key type of a new row
    // Searched from first to last, so if a code occurs in the text of two groups the earlier one
    // is used.
    std::vector<Grupo> grupos;
    QString compensacao;     // the compensation choice of the transfer page
    QString bancoCredito;    // the payee-bank edit of the transfer page
    // Reset: the transfer methods, those with a fixed compensation, those after which the barcode
    // kind is kept, and whether the transfer defaults are written only into empty columns.
    QString resetTransferencia;
    // These codes lock the compensation choice and get a set value: 700 for 03, 018 for the
    // others.
    QString compensacaoFixa;
    // Compared with the previous method, not the new one: coming from a method in this text keeps
    // the barcode kind.
    QString mantemTipo;
    bool padraoSoVazio;
};

const std::vector<Banco>& Bancos()
{
    using T = Tipo;
    // Built on the first call and constant afterwards, so the pointers that BancoDe and GrupoDe
    // hand out stay valid for the rest of the program. Safra leaves the three reset texts empty
    // because its rows go through resetSafra, which does not read them.
    static const std::vector<Banco> b{
        {41,
         QStringLiteral("pgcBanrisulTipoDocumentos"),
         QStringLiteral("PnlBanrisulFavorecido"),
         true,
         {{QStringLiteral("01, 03, 05, 10, 41, 43, 45"), false, QStringLiteral("tabBanrisulContaCorrente"), T::Transferencia},
          {QStringLiteral("20, 30, 31"), false, QStringLiteral("tabBanrisulTT"), T::Titulo},
          {QStringLiteral("11"), true, QStringLiteral("tabBanrisulContasTributosComCodigoBarras"), T::Contas},
          {QStringLiteral("16, 17, 18"), false, QStringLiteral("tabBanrisulTributo"), T::Tributo}},
         QStringLiteral("rgpBanrisulCamaraCompensacao"),
         QStringLiteral("edtBanrisulBancoFornecedor"),
         QStringLiteral("01, 03, 10, 41, 43, 45"),
         QStringLiteral("03, 41, 43, 10"),
         QStringLiteral("01, 10, 03, 41, 43, 45"),
         true},
        {422,
         QStringLiteral("pgcSafraTipoDocumentos"),
         QStringLiteral("PnlSafraFavorecido"),
         true,
         {{QStringLiteral("CC, DOC, TED, CHQ"), false, QStringLiteral("tabSafraContaCorrente"), T::Transferencia},
          {QStringLiteral("CAB, COB"), false, QStringLiteral("tabSafraTitulo"), T::Titulo}},
         QStringLiteral("rgpSafraCamaraCompensacao"),
         QStringLiteral("edtSafraBancoFornecedor"),
         {},
         {},
         {},
         false},
        {637,
         QStringLiteral("pgcSofisaTipoDocumentos"),
         QStringLiteral("pnlSofisaFavorecido"),
         false,
         {{QStringLiteral("01, 03, 04, 05, 41, 43, 44, 50, 70"), false, QStringLiteral("tabSofisaContaCorrente"),
           T::Transferencia},
          {QStringLiteral("30, 31"), false, QStringLiteral("tabSofisaTT"), T::Titulo},
          {QStringLiteral("11"), true, QStringLiteral("tabSofisaContasTributosComCodigoBarras"), T::Contas},
          {QStringLiteral("16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"), false, QStringLiteral("tabSofisaTributo"),
           T::Tributo},
          {QStringLiteral("45, 47"), false, QStringLiteral("tabSofisaPIX"), T::Pix}},
         QStringLiteral("rgpSofisaCamaraCompensacao"),
         QStringLiteral("edtSofisaBancoFornecedor"),
         QStringLiteral("01, 03, 05, 41, 43, 44, 50, 70"),
         QStringLiteral("03, 41, 43, 44"),
         QStringLiteral("01, 03, 05, 41, 43, 44"),
         false},
        {756,
         QStringLiteral("PgCSicoob"),
         QStringLiteral("PnlFavorecidoCPF_CNPJSicoob"),
         false,
         {{QStringLiteral("01, 03, 05, 41, 43"), false, QStringLiteral("TbSCreditoCCSicoob"), T::Transferencia},
          {QStringLiteral("30, 31"), false, QStringLiteral("TbSDupBancariaSicoob"), T::Titulo},
          {QStringLiteral("11"), true, QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"), T::Contas},
          {QStringLiteral("16, 17, 18"), false, QStringLiteral("TbSTributoSicoob"), T::Tributo}},
         QStringLiteral("cxDBRadioGroup28"),
         QStringLiteral("DBEdit156"),
         QStringLiteral("01, 03, 05, 41, 43"),
         QStringLiteral("03, 41, 43"),
         QStringLiteral("01, 03, 05, 41, 43"),
         false}};
    return b;
}

// Null means the bank has no arrangement here; both public functions then return an empty state,
// which changes nothing on the window.
const Banco* BancoDe(int banco)
{
    for (const Banco& b : Bancos())
        if (b.banco == banco)
            return &b;
    return nullptr;
}

bool casa(const Grupo& g, const QString& codigo)
{
    return g.exato ? codigo == g.metodos : CodigoNoTexto(codigo, g.metodos);
}

// Null for a code outside the bank's groups. The caller then stops after the steps common to all
// codes.
const Grupo* GrupoDe(const Banco& b, const QString& codigo)
{
    for (const Grupo& g : b.grupos)
        if (casa(g, codigo))
            return &g;
    return nullptr;
}

// Blank text counts as empty, but a numeric 0 does not, since it reads as "0". Callers that treat
// bank 0 as missing must test for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Collects the state and keeps the row's values current as columns are set, so that later steps
// read what earlier ones wrote.
struct Passos {
    EstadoTela e;
    QVariantMap linha;

    // Writes to both places on purpose: padroes is what the window receives, linha is what valor
    // and definiSeVazio read next. Writing to only one would let later steps decide on stale
    // values.
    void define(const QString& coluna, const QVariant& valor)
    {
        e.padroes[coluna] = valor;
        linha[coluna] = valor;
    }
    void esvazia(const QStringList& colunas)
    {
        for (const QString& c : colunas)
            define(c, QVariant());
    }
    // Looks at the working row, so a column emptied by an earlier step counts as empty and
    // receives the default.
    void definiSeVazio(const QString& coluna, const QVariant& valor)
    {
        if (vazio(linha.value(coluna)))
            define(coluna, valor);
    }
    QVariant valor(const QString& coluna) const { return linha.value(coluna); }
    // The visibility condition stays empty, so the handler runs whether or not its control is
    // showing. Actions keep the order in which they are queued.
    void acao(const QString& nome, const QString& argumento = {}) { e.acoes.push_back({nome, {}, argumento}); }
    // Takes the positive sense and stores the opposite, because the state records read-only rather
    // than editable.
    void editavel(const QString& controle, bool sim) { e.somenteLeitura[controle] = !sim; }
};

// ---- arrangement ----

void transferenciaBanrisul(Passos& p, const Banco& b, const EntradaBanco& in)
{
    const QString& c = in.codigo;
    p.e.habilita(b.compensacao);
    // The Pix controls are switched off for every code first and switched on again only in the
    // branch for 45, so nothing stays enabled after leaving that method.
    for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
        p.e.habilita(QLatin1String(n), false);
    p.editavel(QStringLiteral("edt_Banrisul_chave_pix"), false);
    for (const char* n : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
        p.editavel(QLatin1String(n), true);
    p.e.habilita(QStringLiteral("btnBanrisulBancoFornecedor"));
    // Skipped when the payee bank is empty or 0, so the exit handler is not asked to work on a
    // missing bank.
    if (p.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
        p.acao(acoes::BancoCreditoExit, b.bancoCredito);
    // Replaces the enabling a few lines above. For 01 and 10 the user may choose the compensation;
    // for 03, 05, 41, 43 and 45 the choice is locked.
    p.e.habilita(b.compensacao, !CodigoNoTexto(c, QStringLiteral("03, 05, 41, 43, 45")));
    // The compensation column is written only while the row is being edited or inserted, so merely
    // viewing a payment does not change it. Then 03 and 05 give 700, 41 and 43 give 018, 45 gives
    // 009, and 01 and 10 leave the column as it is.
    const bool gravando = in.editando || in.inserindo;
    if (CodigoNoTexto(c, QStringLiteral("01, 03, 05, 41, 43"))) {
        if (gravando) {
            if (c == u"03" || c == u"05")
                p.define(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("700"));
            else if (c == u"41" || c == u"43")
                p.define(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("018"));
        }
    } else if (c == u"45") {
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            p.e.habilita(QLatin1String(n));
        p.editavel(QStringLiteral("edt_Banrisul_chave_pix"), true);
        if (gravando)
            p.define(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("009"));
    }
    // Queued for each transfer code, not just 45, so it also runs when the Pix controls have just
    // been disabled.
    p.acao(acoes::ckb_Banrisul_tipo_chave_pixClick);
}

void transferenciaSafra(Passos& p, const Banco& b, const EntradaBanco& in)
{
    const QString& c = in.codigo;
    const bool cheque = c == u"CHQ";
    // A cheque has no compensation choice: the panel is hidden and the column is not written here.
    // On a new row it therefore stays empty, as ArranjaBanco cleared it beforehand.
    p.e.mostra(QStringLiteral("pnlSafraCamaraCompensacao"), !cheque);
    if (cheque) {
        p.e.legenda[QStringLiteral("tabSafraContaCorrente")] = QStringLiteral("Cheque Administrativo");
    } else {
        p.e.legenda[QStringLiteral("tabSafraContaCorrente")] = QStringLiteral("DOC / TED / Crédito em Conta");
        // DOC gives 01, TED gives 02 and CC gives 03. The code alone decides the value, so the
        // choice is then disabled.
        p.define(QStringLiteral("CODIGO_COMPENSACAO"),
                 c == u"DOC" ? QStringLiteral("01") : c == u"TED" ? QStringLiteral("02") : QStringLiteral("03"));
        p.e.habilita(b.compensacao, false);
    }
    for (const char* n : {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
                          "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
        p.editavel(QLatin1String(n), true);
    p.e.habilita(QStringLiteral("btnSafraBancoFornecedor"));
    if (p.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
        p.acao(acoes::BancoCreditoExit, b.bancoCredito);
    // The choices are bound to their columns: "Outros" and "Inclusão".
    p.define(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
    // Overwrites whatever the row held, whereas the title page fills these two columns only when
    // they are empty.
    p.define(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
}

void transferenciaSofisaSicoob(Passos& p, const Banco& b, const EntradaBanco& in)
{
    const QString& c = in.codigo;
    p.e.habilita(b.compensacao);
    if (p.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toLongLong() > 0)
        p.acao(acoes::BancoCreditoExit, b.bancoCredito);
    if (CodigoNoTexto(c, b.compensacaoFixa)) {
        p.e.habilita(b.compensacao, false);
        // Covers rows being edited; for a new row resetTransferencia writes the same values, for
        // example 700 for 03 and 018 for 41.
        if (in.editando)
            p.define(QStringLiteral("CODIGO_COMPENSACAO"), c == u"03" ? QStringLiteral("700") : QStringLiteral("018"));
    } else {
        p.define(QStringLiteral("CODIGO_COMPENSACAO"), QVariant());
    }
}

void titulo(Passos& p, const Banco& b)
{
    p.acao(acoes::MostraCamposBoleto);
    const PaginaBoleto* pagina = PaginaDoBanco(b.banco, {});
    // A stored 0 counts as filled here, unlike on the transfer pages, which need a bank above 0.
    // LimpaCamposBanco turns a 0 into empty for new rows.
    if (pagina && !vazio(p.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))))
        p.acao(acoes::BancoTituloExit, pagina->bancoFornecedor);
    if (b.banco == 422) {
        p.e.legenda[QStringLiteral("tabSafraTitulo")] = QStringLiteral("Liquidação de cobrança");
        // "Outros" and "Inclusão" when the bound choices have nothing chosen.
        p.definiSeVazio(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
        p.definiSeVazio(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    }
}

void tributo(Passos& p, const Banco& b, const EntradaBanco& in)
{
    const TributoBanco* t = TributoDoBanco(b.banco);
    if (!t)
        return;
    const QString& c = in.codigo;
    const QStringList referenciaCodigo{t->lblReferencia, t->edtReferencia, t->lblCodigo,
                                       t->edtCodigo,     t->btnCodigo,     t->descricaoCodigo};
    const bool dezesseis = c == u"16";
    // The six reference and payment-code controls go together: shown for 16, hidden for the other
    // tax codes.
    for (const QString& n : referenciaCodigo)
        p.e.mostra(n, dezesseis);
    // Overrides the showing of this panel in ArranjaBanco, so it must come after it.
    p.e.mostra(b.favorecido, false);
    // Caption and length must agree. Codes 16 and 18 take a full date of 8 characters, such as
    // 31012024; the others, such as 17, take month and year in 6, such as 012024.
    const bool dia = dezesseis || c == u"18";
    p.e.legenda[t->lblExercicio] = dia ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)");
    p.e.tamanhoMaximo[t->edtExercicio] = dia ? 8 : 6;
}

void pixSofisa(Passos& p, const EntradaBanco& in)
{
    // The two Pix codes exclude each other: 45 opens the key type and key, 47 opens the QR code,
    // and the other side is disabled.
    const bool chave = in.codigo == u"45";
    p.e.habilita(QStringLiteral("ckb_Sofisa_tipo_chave_pix"), chave);
    p.e.habilita(QStringLiteral("edt_Sofisa_chave_pix"), chave);
    p.e.habilita(QStringLiteral("edt_sofisa_pix_qrcode"), in.codigo == u"47");
    p.define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01")); // the service type's first item
}

// ---- reset ----

// The slip page's entry emptied and its field list closed.
void esvaziaEntrada(Passos& p, const Banco& b)
{
    // A bank with no slip page queues nothing.
    if (const PaginaBoleto* pagina = PaginaDoBanco(b.banco, {}))
        p.acao(acoes::EsvaziaEntradaBoleto, pagina->entrada);
}

// The barcode kind forgotten: the column and the slip page's bank-name and kind labels.
void esqueceTipo(Passos& p, const Banco& b)
{
    p.define(QStringLiteral("ID_TIPO_CODBAR"), QVariant());
    const PaginaBoleto* pagina = PaginaDoBanco(b.banco, {});
    if (!pagina)
        return;
    p.e.legenda[pagina->rotuloTipo] = QString();
    // Runs through the whole list instead of stopping at the first hit, so each label tied to this
    // edit is blanked.
    for (const BancoTitulo& t : BancosTitulo())
        if (t.edit == pagina->bancoFornecedor)
            p.e.legenda[t.rotulo] = QString();
}

void lembra(Passos& p, const EntradaBanco& in) { p.acao(acoes::LembraModalidade, in.codigo); }

void resetTransferencia(Passos& p, const Banco& b, const EntradaBanco& in)
{
    const QString& c = in.codigo;
    p.esvazia(kBoleto);
    p.esvazia(kTributo);
    p.esvazia({QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("VALOR_DOCUMENTO")});
    // Banrisul keeps what the row already holds and fills only gaps; Sofisa and Sicoob overwrite.
    // A FINALIDADE_TED of "10" stays "10" for Banrisul but becomes "5" for the other two.
    const auto padrao = [&](const QString& coluna, const QString& valor) {
        if (b.padraoSoVazio)
            p.definiSeVazio(coluna, valor);
        else
            p.define(coluna, valor);
    };
    padrao(QStringLiteral("FINALIDADE_TED"), QStringLiteral("5"));
    padrao(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
    padrao(QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("01"));
    p.define(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    const bool fixa = CodigoNoTexto(c, b.compensacaoFixa);
    // For example, 03 gives 700, 41 gives 018, and 01 empties the column and leaves the choice
    // open to the user.
    p.define(QStringLiteral("CODIGO_COMPENSACAO"),
             c == u"03" ? QVariant(QStringLiteral("700")) : fixa ? QVariant(QStringLiteral("018")) : QVariant());
    p.e.habilita(b.compensacao, !fixa);
    esvaziaEntrada(p, b);
    // With no previous method the kind is kept. For Banrisul, going from 03 to 01 keeps it too,
    // while going from 20 to 01 forgets it because 20 is not in mantemTipo.
    if (!in.modalidadeAnterior.isEmpty() && !CodigoNoTexto(in.modalidadeAnterior, b.mantemTipo))
        esqueceTipo(p, b);
    lembra(p, in);
    if (b.banco == 41 && c == u"45") {
        // Code 45 is not among the fixed ones, so the general step above has just emptied this
        // column; the value has to be written after it.
        p.define(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("009"));
        // When the key type is bank details, the account is the Pix destination and must survive.
        // With another key type, or none, the account, type and key are emptied before the
        // supplier's key handler is queued.
        if (p.valor(QStringLiteral("TIPO_CHAVE")).toString() != tipos_chave::DadosBancarios) {
            p.esvazia(kConta);
            p.esvazia({QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX")});
        }
        p.esvazia({QStringLiteral("PIX_QRCODE"), QStringLiteral("LINHA_DIGITAVEL_BLOCO1"), QStringLiteral("LINHA_DIGITAVEL_BLOCO2"),
                   QStringLiteral("LINHA_DIGITAVEL_BLOCO3"), QStringLiteral("LINHA_DIGITAVEL_BLOCO4"),
                   QStringLiteral("DATA_VENCIMENTO_BOLETO"), QStringLiteral("DATA_PAGAMENTO_BOLETO")});
        p.acao(acoes::ChavePixFornecedor);
        p.acao(acoes::ckb_Banrisul_tipo_chave_pixClick);
    }
}

// Leaves ID_TIPO_CODBAR and the slip page's labels alone and does not ask for the entry to be
// emptied, unlike the tax reset.
void resetTitulo(Passos& p, const EntradaBanco& in)
{
    p.esvazia(kTransferencia);
    p.esvazia(kTributo);
    p.esvazia(kBoleto);
    p.define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("3"));
    lembra(p, in);
}

void resetTributo(Passos& p, const Banco& b, const EntradaBanco& in)
{
    p.esvazia(kTransferencia);
    p.esvazia(kBoleto);
    p.esvazia({QStringLiteral("VALOR_DOCUMENTO")});
    // Code 16 is the one tax method whose page shows these fields, so their values stay; for the
    // others they would remain in the row unseen.
    if (in.codigo != u"16")
        p.esvazia(kReferenciaCodigo);
    p.define(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("3"));
    esvaziaEntrada(p, b);
    esqueceTipo(p, b);
    lembra(p, in);
}

void resetSafra(Passos& p, const Banco& b, const Grupo& g, const EntradaBanco& in)
{
    // CODIGO_COMPENSACAO and INDICATIVO_FORMA_PAGAMENTO are not cleared in this branch;
    // transferenciaSafra sets the latter for every transfer code and the former for all but CHQ.
    if (g.tipo == Tipo::Transferencia) {
        p.esvazia(kBoleto);
        p.esvazia(kTributo);
        p.esvazia({QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("FINALIDADE_DOC")});
        esvaziaEntrada(p, b);
    } else {
        // Names three columns instead of using kTransferencia, which would also erase the
        // INDICATIVO_FORMA_PAGAMENTO of "01" that LimpaCamposBanco has just set.
        p.esvazia({QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("FINALIDADE_TED")});
        p.esvazia(kTributo);
        p.esvazia(kBoleto);
        p.esvazia({QStringLiteral("FINALIDADE_DOC")});
        esqueceTipo(p, b);
    }
    lembra(p, in);
}

} // namespace

const std::vector<TributoBanco>& TributosBancos()
{
    // TributoDoBanco picks these entries by index, so their order is fixed: Banrisul, Sofisa,
    // Sicoob. A new bank goes at the end, with a case added there.
    static const std::vector<TributoBanco> t{
        {QStringLiteral("tabBanrisulTributo"), QStringLiteral("lblBanrisulTributoNumeroReferencia"),
         QStringLiteral("edtBanrisulTributoNumeroReferencia"), QStringLiteral("lblBanrisulTributoCodPagamento"),
         QStringLiteral("edtBanrisulTributoCodPagamento"), QStringLiteral("btnBanrisulTributoCodPagamento"),
         QStringLiteral("ettBanrisulTributoCodPagamento"), QStringLiteral("LblExercicioBanrisul"),
         QStringLiteral("edtExercicioBanrisul"), QStringLiteral("cmBanrisulTributoTipoPagamento")},
        {QStringLiteral("tabSofisaTributo"), QStringLiteral("lblSofisaTributoNumeroReferencia"),
         QStringLiteral("edtSofisaTributoNumeroReferencia"), QStringLiteral("lblSofisaTributoCodPagamento"),
         QStringLiteral("edtSofisaTributoCodPagamento"), QStringLiteral("btnSofisaTributoCodPagamento"),
         QStringLiteral("ettSofisaTributoCodPagamento"), QStringLiteral("LblExercicioSofisa"),
         QStringLiteral("edtExercicioSofisa"), QStringLiteral("DBLookupComboBox10")},
        {QStringLiteral("TbSTributoSicoob"), QStringLiteral("Label310"), QStringLiteral("DBEdit189"),
         QStringLiteral("Label320"), QStringLiteral("Edt_CodigoPagamentoSicoob"), QStringLiteral("SpBCodigoPagamentoSicoob"),
         QStringLiteral("DBText25"), QStringLiteral("LblExercicioSicoob"), QStringLiteral("DBEditExercicioSicoob"),
         QStringLiteral("DBLookupComboBox5")}};
    return t;
}

// Null for a bank without a tax page, Safra included, so callers must check before using the
// result.
const TributoBanco* TributoDoBanco(int banco)
{
    const auto& t = TributosBancos();
    switch (banco) {
    case 41: return &t[0];
    case 637: return &t[1];
    case 756: return &t[2];
    default: return nullptr;
    }
}

bool BancoComListas(int banco) { return BancoDe(banco) != nullptr; }

// Hides everything first, then shows the one matching page. A known bank with an unknown code thus
// ends with its page control hidden and its payee panel visible, and an unknown bank changes
// nothing.
EstadoTela ArranjaBanco(const EntradaBanco& in)
{
    const Banco* b = BancoDe(in.banco);
    if (!b)
        return {};
    // The steps work on a copy of the row, so the caller's map stays unchanged and the new values
    // travel only in the returned state.
    Passos p{{}, in.linha};
    p.e.mostra(b->paginas, false);
    for (const Grupo& g : b->grupos)
        p.e.mostra(g.aba, false);
    p.e.mostra(b->favorecido);
    // Has to precede the method step, which may fill the column again: a new Banrisul row with
    // code 41 is emptied here and then receives 018.
    if (b->zeraAoInserir && in.inserindo)
        p.esvazia({QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("TIPO_CHAVE")});
    const Grupo* g = GrupoDe(*b, in.codigo);
    if (!g)
        return p.e;
    p.e.mostra(b->paginas);
    p.e.mostra(g->aba);
    p.e.paginaAtiva[b->paginas] = g->aba;
    switch (g->tipo) {
    case Tipo::Transferencia:
        if (b->banco == 41)
            transferenciaBanrisul(p, *b, in);
        else if (b->banco == 422)
            transferenciaSafra(p, *b, in);
        else
            transferenciaSofisaSicoob(p, *b, in);
        break;
    case Tipo::Titulo: titulo(p, *b); break;
    case Tipo::Contas:
        // The argument tells the handler which layout to use: L when linhaDigitavel is set,
        // otherwise B.
        p.acao(acoes::AjustaLayoutContasTributos, in.linhaDigitavel ? QStringLiteral("L") : QStringLiteral("B"));
        break;
    case Tipo::Tributo: tributo(p, *b, in); break;
    case Tipo::Pix: pixSofisa(p, in); break;
    }
    return p.e;
}

// Acts on rows being inserted only; for an existing row the empty result leaves its stored values
// alone. General defaults come first and the method's reset second, so the reset has the last word
// on columns both of them write.
EstadoTela LimpaCamposBanco(const EntradaBanco& in)
{
    const Banco* b = BancoDe(in.banco);
    if (!b || !in.inserindo)
        return {};
    Passos p{{}, in.linha};
    p.define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    // A new row's taxpayer is the paying company: the CNPJ code of the bank's tax page (Safra,
    // without one, keeps "2").
    const TributoBanco* pagina = TributoDoBanco(b->banco);
    p.define(QStringLiteral("TIPO_CONTRIBUINTE"),
             pagina ? CodigoCnpj(CodificacaoDaPagina(pagina->pagina)) : QStringLiteral("2"));
    const QVariant banco = p.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // Text that is not a number also converts to 0, so it is emptied along with a real 0. An
    // already empty column is not written again.
    if (!vazio(banco) && banco.toLongLong() == 0)
        p.define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QVariant());
    if (b->banco == 422) {
        p.define(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
        p.define(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("OUT"));
    }
    const Grupo* g = GrupoDe(*b, in.codigo);
    if (!g)
        return p.e;
    // Must come before the branches by type, since Safra's transfer and title methods have their
    // own reset and its entry carries no transfer reset list.
    if (b->banco == 422) {
        resetSafra(p, *b, *g, in);
        return p.e;
    }
    // The reset's transfer list can be narrower than the page's (Banrisul's leaves 05 out).
    if (g->tipo == Tipo::Transferencia) {
        // Sofisa's list leaves 04 out in the same way; such a code keeps just the general defaults
        // set above.
        if (CodigoNoTexto(in.codigo, b->resetTransferencia))
            resetTransferencia(p, *b, in);
    } else if (g->tipo == Tipo::Titulo) {
        resetTitulo(p, in);
    } else if (g->tipo == Tipo::Tributo) {
        resetTributo(p, *b, in);
    } else if (g->tipo == Tipo::Pix) {
        // Only Sofisa has a Pix group. Both the account and the key columns are emptied, so the
        // new row starts with no payee destination.
        p.esvazia(kConta);
        p.esvazia(kPix);
        p.esvazia({QStringLiteral("LINHA_DIGITAVEL_BLOCO1"), QStringLiteral("LINHA_DIGITAVEL_BLOCO2"),
                   QStringLiteral("LINHA_DIGITAVEL_BLOCO3"), QStringLiteral("LINHA_DIGITAVEL_BLOCO4"),
                   QStringLiteral("DATA_VENCIMENTO_BOLETO"), QStringLiteral("DATA_PAGAMENTO_BOLETO")});
    }
    // Code 11 matches none of the branches and arrives here with the general defaults alone.
    return p.e;
}

} // namespace trelm::payment_methods
