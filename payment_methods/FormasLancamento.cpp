#include "payment_methods/FormasLancamento.h"

#include "payment_methods/Codigos.h"
#include "payment_methods/Contribuinte.h"

#include <initializer_list>

namespace trelm::payment_methods {

namespace {

using Efeitos = std::vector<Efeito>;

const QString kBanco = QStringLiteral("CODIGO_BANCO_FORNECEDOR");
const QString kFinalidade = QStringLiteral("FINALIDADE_DOC");

Efeito poe(const char* coluna, const QVariant& valor) { return {QLatin1String(coluna), valor, false}; }
Efeito ins(const char* coluna, const QVariant& valor) { return {QLatin1String(coluna), valor, true}; }
Efeito limpa(const char* coluna) { return {QLatin1String(coluna), QVariant(), false}; }

Efeitos junta(std::initializer_list<Efeitos> partes)
{
    Efeitos r;
    for (const Efeitos& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// "Clear the INSS code", "clear the taxpayer", "clear the payee account", "account and digit emptied".
const Efeitos kInss{limpa("CODIGO_PARAMETRO_PAG_INSS"), limpa("ID_PARAMETRO_PAGAMENTO_INSS")};
const Efeitos kContribuinte{limpa("TIPO_CONTRIBUINTE"), limpa("ID_CONTRIBUINTE")};
const Efeitos kContaFavorecido{limpa("CODIGO_AGENCIA_FORNECEDOR"), limpa("DIGITO_AGENCIA_FORNECEDOR"),
                               limpa("CONTA_CORRENTE_FORNECEDOR"), limpa("DIGITO_CONTA_FORNECEDOR")};
const Efeitos kSoConta{limpa("CONTA_CORRENTE_FORNECEDOR"), limpa("DIGITO_CONTA_FORNECEDOR")};

// A new row's taxpayer is the paying company, written as the page that shows it reads a CNPJ.
Efeito contribuinteEmpresa(const char* pagina)
{
    return ins("TIPO_CONTRIBUINTE", CodigoCnpj(CodificacaoDaPagina(QLatin1String(pagina))));
}

FormaLancamento f(const char* item, const char* codigo, Efeitos efeitos = {})
{
    return {QString::fromUtf8(item), QString::fromLatin1(codigo), std::move(efeitos)};
}

TabelaFormas pagfor()
{
    return {QStringLiteral("DBComboBox1"),
            {},
            {f("Crédito Conta Corrente", "01", {limpa("INSTRUCAO"), ins("TIPO_DOCUMENTO", QStringLiteral("05"))}),
             f("Cheque OP - Ordem Pagamento", "02"), f("DOC - Documento Ordem de Crédito", "03"),
             f("Crédito Conta Corrente Real Time", "05"), f("TED CIP", "07", {ins("CAMPO_LIVRE", QStringLiteral("C"))}),
             f("TED STR", "08"), f("Título de Terceiro (Boleto Bancário)", "31"),
             f("Rastreamento de Titulo (DDA)", "30")}};
}

TabelaFormas hsbc()
{
    const Efeitos um{poe("TIPO_CONTA", QStringLiteral("1")), poe("FINALIDADE_DOC", QStringLiteral("1"))};
    return {QStringLiteral("DBComboBox2"),
            {},
            {f("Crédito Conta Corrente", "01", junta({kInss, {ins("TIPO_CONTA", QStringLiteral("1"))}})),
             f("Crédito Administrativo", "02", kInss), f("DOC - Documento de Crédito", "03", kInss),
             f("Crédito em Conta Poupança", "05", junta({kInss, {poe("TIPO_CONTA", QStringLiteral("2"))}})),
             f("Emissão de Cheque Salário", "07", kInss),
             f("Arrecadação de Tributos Federais", "34", {poe("FINALIDADE_DOC", QStringLiteral("95"))}),
             f("Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", um),
             f("Liquidação de Títulos em Carteira em outros Bancos", "31", um), f(" ", "")}};
}

TabelaFormas bancoBrasil()
{
    const Efeitos i98{ins("FINALIDADE_DOC", QStringLiteral("98"))};
    return {QStringLiteral("dbFormaLancamento"),
            junta({kInss, {ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")), ins("FINALIDADE_DOC", QStringLiteral("20"))}}),
            {f("Crédito em Conta Corrente", "01", junta({{poe("CODIGO_BANCO_FORNECEDOR", 1)}, kContribuinte})),
             f("Crédito Administrativo", "02", junta({kSoConta, kContribuinte})),
             f("DOC/TED - Documento de Crédito", "03", kContribuinte),
             f("Cartão Salário", "04", junta({{poe("FINALIDADE_DOC", QStringLiteral("30"))}, kContribuinte})),
             f("Crédito em Conta Poupança", "05", {ins("FINALIDADE_DOC", QStringLiteral("20"))}),
             f("OP à disposição", "10", junta({{limpa("CODIGO_BANCO_FORNECEDOR"), limpa("BANCO_CREDITO")}, kContaFavorecido})),
             f("Liquidação de Títulos do próprio Banco", "30", i98),
             f("Pagamento de Títulos de outros Bancos", "31", i98),
             f("Pagamento de Contas e Tributos com Código de Barras", "11", i98),
             f("Tributo - DARF Normal", "16", i98), f("Tributo - GPS (Guia da Previdência Social)", "17", i98),
             f("Tributo - DARF Simples", "18",
               {ins("FINALIDADE_DOC", QStringLiteral("98")), ins("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106")),
                ins("VALOR_RECEITA_BRUTA_ACUMULADA", 0)}),
             f("Tributo - DARJ", "21", i98), f("Tributo - GARE-SP ICMS", "22", i98),
             f("Tributo - GARE-SP DR", "23", i98), f("Tributo - GARE-SP ITCMD", "24", i98)}};
}

TabelaFormas real()
{
    const Efeitos i22{ins("FINALIDADE_DOC", QStringLiteral("22"))};
    return {QStringLiteral("dbFormaLancamentoReal"),
            junta({kInss,
                   {ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")), contribuinteEmpresa("TabTributoReal"),
                    ins("FINALIDADE_DOC", QStringLiteral("20"))}}),
            {f("Crédito em Conta Corrente", "01", junta({{poe("CODIGO_BANCO_FORNECEDOR", 356)}, kContribuinte})),
             f("Cheque Pagamento / Administrativo", "02", junta({kSoConta, kContribuinte})),
             f("DOC / TED", "03", kContribuinte),
             f("Recibo (OP à Disposição)", "10", junta({{poe("CODIGO_BANCO_FORNECEDOR", 356)}, kSoConta, kContribuinte})),
             // The purpose of "11" depends on the FGTS flag: see the page's steps.
             f("Pagamento de Contas e Tributos com Código de Barras", "11"),
             f("Tributo - DARF Normal", "16", i22), f("Tributo - GPS (Guia da Previdência Social)", "17", i22),
             f("Tributo - DARF Simples", "18",
               {ins("FINALIDADE_DOC", QStringLiteral("22")), ins("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106")),
                ins("VALOR_RECEITA_BRUTA_ACUMULADA", 0)}),
             f("Pagamento com Autenticação", "20"), f("Tributo - GARE SP ICMS", "22", i22),
             f("Tributo - GARE SP DR", "23", i22), f("Tributo - GARE SP ITCMD", "24", i22),
             f("Tributo - IPVA SP", "25", i22), f("Tributo - Licenciamento SP", "26", {poe("FINALIDADE_DOC", QStringLiteral("22"))}),
             f("Tributo - DPVAT SP", "27",
               {poe("FINALIDADE_DOC", QStringLiteral("22")), poe("NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("5"))}),
             f("Liquidação de Títulos do Próprio Banco", "30", {poe("FINALIDADE_DOC", QStringLiteral("98"))}),
             f("Pagamento de Títulos de Outros Bancos", "31",
               junta({{poe("FINALIDADE_DOC", QStringLiteral("98"))}, kContribuinte})),
             f("TED - Outra Titularidade", "41", kContribuinte), f("TED - Mesma Titularidade", "43", kContribuinte)}};
}

TabelaFormas unibanco()
{
    const Efeitos tributo{poe("TIPO_CONTRIBUINTE", CodigoCnpj(CodificacaoDaPagina(QStringLiteral("TabTributoUnb")))),
                          poe("FINALIDADE_DOC", QStringLiteral("6"))};
    return {QStringLiteral("dbFormaLancamentoUnb"),
            junta({kInss, {ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")), ins("CODIGO_COMPENSACAO", QStringLiteral("5"))}}),
            {f("Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01",
               junta({kContribuinte, {ins("FINALIDADE_DOC", QStringLiteral("2"))}})),
             f("Crédito em Conta Corrente do Unibanco", "02",
               junta({kContribuinte,
                      {ins("FINALIDADE_DOC", QStringLiteral("2")), ins("CODIGO_COMPENSACAO", QStringLiteral("5")),
                       poe("CODIGO_BANCO_FORNECEDOR", 409)}})),
             f("OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
               junta({kContribuinte, {limpa("FINALIDADE_DOC"), poe("CODIGO_BANCO_FORNECEDOR", 409)}})),
             f("Ordem Pagamento/Cheque Administrativo", "04",
               junta({kContribuinte, {poe("CODIGO_BANCO_FORNECEDOR", 409), ins("FINALIDADE_DOC", QStringLiteral("7"))}})),
             f("Liquidação de Títulos do Próprio Banco", "30", kContribuinte),
             f("Pagamento de Títulos de Outros Bancos", "31",
               junta({kContribuinte, {poe("FINALIDADE_DOC", QStringLiteral("9"))}})),
             f("Tributo - DARF Simples", "05",
               junta({tributo, {ins("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"))}})),
             f("Tributo - DARF Normal", "06", tributo), f("Tributo - GPS (Guia da Previdência Social)", "07", tributo)}};
}

TabelaFormas citibank()
{
    return {QStringLiteral("dbFormaLancamentoCtb"),
            junta({kInss, {limpa("FINALIDADE_DOC"), limpa("CODIGO_COMPENSACAO"), ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"))}}),
            {f("DOC COMPE", "071", {limpa("CODIGO_FILIAL")}),
             f("Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", {limpa("CODIGO_FILIAL")}),
             f("Cheque administrativo", "073"),
             f("Pagamento de título bancário (Ficha de Compensação)", "081", {limpa("CODIGO_FILIAL")}),
             f("TED (novo)", "083", {limpa("CODIGO_FILIAL")})}};
}

TabelaFormas itau()
{
    return {QStringLiteral("dbFormaLancamentoItau"),
            {ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")), contribuinteEmpresa("TabTributoItau"),
             ins("FINALIDADE_DOC", QStringLiteral("20"))},
            {f("CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"), f("CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kContaFavorecido),
             f("DOC \"C\"", "03"), f("CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"),
             f("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"), f("DOC \"D\"", "07"),
             f("ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kContaFavorecido), f("PAGAMENTO DE CONCESSIONÁRIAS", "13"),
             f("DARF NORMAL", "16"), f("GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"), f("DARF SIMPLES", "18"),
             f("IPTU", "19"), f("GARE - SP ICMS", "22"), f("IPVA", "25", {contribuinteEmpresa("TabIpvaItau")}),
             f("DPVAT", "27", {contribuinteEmpresa("TabIpvaItau")}),
             f("GR-PR - COM CÓDIGO DE BARRAS", "28"), f("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"),
             f("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"), f("TED - OUTRO TITULAR", "41"),
             f("TED - MESMO TITULAR", "43"), f("CARTÃO SALÁRIO", "60"), f("PIX TRANSFERÊNCIA", "45"),
             f("PIX QR-CODE", "47")}};
}

TabelaFormas santander()
{
    return {QStringLiteral("dbFormaLancamentoSantander"),
            kInss,
            {f("Crédito em Conta Corrente", "01", {poe("CODIGO_COMPENSACAO", QStringLiteral("000"))}),
             f("Transferências para outros bancos (DOC, TED CIP e TED STR)", "03",
               {poe("CODIGO_COMPENSACAO", QStringLiteral("700"))}),
             f("Crédito em Conta Poupança", "05"), f("Ordem de Pagamento/Recibo", "10", kContaFavorecido),
             f("Pagamento de Contas e Tributos com Código de Barras", "11"), f("Tributo - DARF Normal", "16"),
             f("Tributo - GPS (Guia da Previdência Social)", "17"), f("Tributo - DARF Simples", "18"),
             f("Caixa \"Autenticação\"", "20"), f("Tributo - GARE SP ICMS", "22"), f("Tributo - GARE SP DR", "23"),
             f("Tributo - GARE SP ITCMD", "24"), f("Tributo - IPVA SP, RS e MG", "25"),
             f("Tributo - LICENCIAMENTO SP, RS e MG", "26"), f("Tributo - DPVAT SP, RS e MG", "27"),
             f("Liquidação de Títulos do Próprio Banco", "30"), f("Liquidação de Títulos outros Bancos", "31"),
             f("Ordem de Crédito por Teleprocessamento - OCT", "35")}};
}

TabelaFormas bradescoCnab240()
{
    return {QStringLiteral("DBCBFormaLancamentoBradesco"),
            {ins("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")), contribuinteEmpresa("TabTributoBradesco"),
             ins("FINALIDADE_DOC", QStringLiteral("01"))},
            {f("Cadastro de favorecidos \t", "99"), f("Cartão Salário\t", "04"),
             f("Cheque Pagamento / Administrativo\t", "02", kContaFavorecido), f("Crédito em Conta Corrente\t", "01"),
             f("Crédito em Conta Poupança\t", "05"), f("Débito em Conta Corrente\t", "50"),
             f("Depósito Judicial em Conta Corrente\t", "71"), f("Depósito Judicial em Poupança\t", "72"),
             f("DOC/TED\t", "03"), f("Extrato de Conta Corrente\t", "40"), f("Extrato de Conta Investimento\t", "73"),
             f("Extrato para Gestão de Caixa\t", "70"), f("Liquidação de Títulos do Próprio Banco", "30"),
             f("OP à Disposição\t", "10"), f("Pagamento com Autenticação\t", "20"),
             f("Pagamento de Contas e Tributos com Código de Barras\t", "11"),
             f("Pagamento de Títulos de Outros Bancos", "31"), f("Pix QR-CODE", "47"), f("Pix Transferência", "45"),
             f("TED - Mesma Titularidade \t", "43"), f("TED - Outra Titularidade \t", "41"),
             f("TED para Transferência de Conta Investimento\t", "44"), f("Tributo - DARF Normal\t", "16"),
             f("Tributo - DARF Simples\t", "18"), f("Tributo - DARJ\t", "21"), f("Tributo - DPVAT\t", "27"),
             f("Tributo - GARE-SP DR\t", "23"), f("Tributo - GARE-SP ICMS\t", "22"), f("Tributo - GARE-SP ITCMD\t", "24"),
             f("Tributo - GPS (Guia da Previdência Social)\t", "17"), f("Tributo - IPTU - Prefeituras\t", "19"),
             f("Tributo - IPVA\t", "25"), f("Tributo - Licenciamento\t", "26")}};
}

void aplica(const Efeitos& efeitos, LinhaModalidade& linha)
{
    for (const Efeito& e : efeitos)
        if (!e.soInserindo || linha.inserindo())
            linha.define(e.coluna, e.valor);
}

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

void limpaInssSalvo16(const QString& codigo, LinhaModalidade& linha)
{
    if (codigo != QLatin1String("16"))
        aplica(kInss, linha);
}

// PIX by key or by QR code on the Itaú and Bradesco CNAB 240 pages.
void pix(PaginaForma pagina, const QString& codigo, LinhaModalidade& linha, const AmbienteForma& amb, EstadoTela& tela)
{
    const bool transferencia = codigo == QLatin1String("45");
    if (transferencia) {
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
            if (vazio(linha.valor(QLatin1String(c))))
                linha.define(QLatin1String(c), amb.doFornecedor ? amb.doFornecedor(QLatin1String(c)) : QVariant());
    }
    const bool itau = pagina == PaginaForma::Itau;
    tela.paginaAtiva[itau ? QStringLiteral("pgFormaLancItau") : QStringLiteral("pgFormaLancBradesco")] =
        itau ? QStringLiteral("tbPIX") : QStringLiteral("TabPix");
    aplica(junta({{limpa("CODIGO_BANCO_FORNECEDOR"), limpa("BANCO_CREDITO")}, kContaFavorecido}), linha);
    if (transferencia)
        linha.define(QStringLiteral("PIX_QRCODE"), QVariant());
    else
        aplica({limpa("TIPO_CHAVE"), limpa("CHAVE_PIX")}, linha);
    if (itau)
        linha.define(kFinalidade, QStringLiteral("20")); // the third item of the PIX purpose group
}

void pagforTela(const QString& codigo, LinhaModalidade& linha, EstadoTela& tela)
{
    EntradaTela in;
    in.banco = 237;
    in.codigo = codigo;
    in.inserindo = linha.inserindo();
    in.bancoFornecedor = linha.valor(kBanco).toLongLong();
    if (codigo == QLatin1String("30")) {
        const QString pc = QStringLiteral("PageControl2");
        tela.mostra(pc);
        tela.paginaUnica(pc,
                         {QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"), QStringLiteral("TabSheet_terceiro"),
                          QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("TabDDA")},
                         QStringLiteral("TabDDA"));
        tela.legenda[QStringLiteral("TabDDA")] = QStringLiteral("Rastreamento de Titulos (DDA)");
        tela.mostra(QStringLiteral("Panel14"), in.bancoFornecedor != 0 && in.bancoFornecedor != 237);
        return;
    }
    tela.junta(PaginasAoMostrar(in));
    tela.mostra(QStringLiteral("TabDDA"), false);
}

void hsbcTela(int posicao, const QString& codigo, LinhaModalidade& linha, EstadoTela& tela)
{
    // Bank 399 when the payee (or slip) bank is empty, then the edit's exit rule.
    const auto banco399 = [&](const QString& saida) {
        if (vazio(linha.valor(kBanco)))
            linha.define(kBanco, 399);
        tela.acoes.push_back({saida, {}});
    };
    if (posicao == 7 && linha.valor(kBanco).toLongLong() == 399)
        linha.define(kBanco, QVariant());
    EntradaTela in;
    in.banco = 399;
    in.codigo = codigo;
    in.inserindo = linha.inserindo();
    in.bancoFornecedor = linha.valor(kBanco).toLongLong();
    EstadoTela t = PaginasAoMostrar(in);
    // The slip bank's exit is asked for below, after the default.
    std::erase_if(t.acoes, [](const Acao& a) { return a.nome == acoes::DBEdit13Exit; });
    // Picking "Crédito Administrativo" leaves the amount as it was; only opening the row decides it.
    if (posicao == 1)
        t.somenteLeitura.erase(QStringLiteral("DBEdit3"));
    tela.junta(t);
    if (posicao == 7)
        tela.legenda[QStringLiteral("TabSheet2")] = QStringLiteral("Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
    if (posicao == 0 || posicao == 1 || (posicao >= 3 && posicao <= 5))
        banco399(acoes::DBEdit6Exit);
    else if (posicao == 6)
        banco399(acoes::DBEdit13Exit);
}

} // namespace

const TabelaFormas& Formas(PaginaForma pagina)
{
    static const TabelaFormas tabelas[] = {pagfor(), hsbc(),  bancoBrasil(), real(),           unibanco(),
                                           citibank(), itau(), santander(),  bradescoCnab240()};
    return tabelas[static_cast<int>(pagina)];
}

QStringList ItensForma(PaginaForma pagina)
{
    QStringList itens;
    for (const FormaLancamento& f : Formas(pagina).formas)
        itens << f.item;
    return itens;
}

ResultadoForma AplicaFormaLancamento(PaginaForma pagina, int posicao, LinhaModalidade& linha, const AmbienteForma& amb)
{
    ResultadoForma r;
    r.ajustaTela = pagina != PaginaForma::PagFor && pagina != PaginaForma::HSBC;
    const TabelaFormas& tabela = Formas(pagina);
    if (pagina == PaginaForma::BancoBrasil && linha.valor(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() != 1)
        return r;
    const bool temLinha = posicao >= 0 && posicao < int(tabela.formas.size()) && !tabela.formas[posicao].codigo.isEmpty();
    if (pagina == PaginaForma::Santander) {
        // The payee bank that position 0 forces to 33 comes back for any other choice.
        aplica(kInss, linha);
        if (linha.editando() && linha.valor(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toLongLong() == 33 && posicao != 0
            && amb.bancoFavorecido) {
            if (const std::optional<QVariant> banco = amb.bancoFavorecido()) {
                const QVariant b = vazio(*banco) ? QVariant(0) : *banco;
                linha.define(kBanco, b);
                linha.define(QStringLiteral("BANCO_CREDITO"), amb.nomeBanco ? QVariant(amb.nomeBanco(b)) : QVariant());
            }
        }
        aplica({ins("FINALIDADE_DOC", QStringLiteral("20"))}, linha);
    } else {
        aplica(tabela.padroes, linha);
    }
    if (!temLinha)
        return r;
    const FormaLancamento& forma = tabela.formas[posicao];
    r.aplicada = true;
    linha.define(QStringLiteral("MODALIDADE_PAGAMENTO"), forma.codigo);
    linha.define(QStringLiteral("DESCRICAO_MODALIDADE"), forma.item);
    aplica(forma.efeitos, linha);
    const QString& codigo = forma.codigo;

    switch (pagina) {
    case PaginaForma::PagFor:
        pagforTela(codigo, linha, r.tela);
        break;
    case PaginaForma::HSBC:
        hsbcTela(posicao, codigo, linha, r.tela);
        break;
    case PaginaForma::BancoBrasil:
    case PaginaForma::Unibanco:
    case PaginaForma::Citibank:
        break;
    case PaginaForma::Real:
        if (posicao == 4 && linha.inserindo())
            linha.define(kFinalidade, linha.valor(QStringLiteral("PAGAMENTO_FGTS")).toInt() == 0 ? QStringLiteral("98")
                                                                                                : QStringLiteral("22"));
        if (posicao >= 5 && posicao <= 14)
            aplica({limpa("RAZAO_SOCIAL_FAVORECIDO"), limpa("TIPO_PESSOA_FAVORECIDO")}, linha);
        break;
    case PaginaForma::Itau:
        if (CodigoEm(codigo, {"45", "47"}))
            pix(pagina, codigo, linha, amb, r.tela);
        limpaInssSalvo16(codigo, linha);
        r.tela.mostra(QStringLiteral("TabCreditoCCItau"), posicao != 21 && posicao != 22);
        break;
    case PaginaForma::BradescoCnab240:
        if (CodigoEm(codigo, {"45", "47"}))
            pix(pagina, codigo, linha, amb, r.tela);
        limpaInssSalvo16(codigo, linha);
        break;
    case PaginaForma::Santander: {
        if (posicao == 0) {
            const QVariant banco = linha.valor(kBanco);
            if (vazio(banco) || banco.toLongLong() != 33) {
                r.mensagens.push_back({QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no "
                                                      "Banco Santander para efetuar o pagamento!!"),
                                       QStringLiteral(".:: Somente Transferência Bancária ::."), true});
                linha.define(kBanco, 33);
            }
        }
        limpaInssSalvo16(codigo, linha);
        const bool enviaObservacao = posicao <= 3 || posicao == 8;
        if (!enviaObservacao && amb.observacaoPagfor && !amb.observacaoPagfor().trimmed().isEmpty())
            r.mensagens.push_back({kAvisoObservacaoPagfor, QString(), false});
        break;
    }
    }
    return r;
}

} // namespace trelm::payment_methods
