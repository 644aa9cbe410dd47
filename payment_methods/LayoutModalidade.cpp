#include "payment_methods/LayoutModalidade.h"

#include "payment_methods/ArranjoBancos.h"
#include "payment_methods/BancosFavorecido.h"
#include "payment_methods/Contribuinte.h"
#include "payment_methods/ContasTributos.h"
#include "payment_methods/FormasLancamento.h"

#include <utility>

namespace trelm::payment_methods {

namespace {

using T = TipoControle;

// Value lists written as "value=caption;value=caption".
std::pair<QStringList, QVariantList> lista(const QString& texto)
{
    QStringList itens;
    QVariantList valores;
    for (const QString& par : texto.split(QLatin1Char(';'))) {
        const int igual = par.indexOf(QLatin1Char('='));
        valores << par.left(igual);
        itens << par.mid(igual + 1);
    }
    return {itens, valores};
}

const QString kPessoa = QStringLiteral("F=Física;J=Jurídica");
const QString kDocTed = QStringLiteral("700=DOC;018=TED");
const QString kTipoConta = QStringLiteral("1=1 - Conta Corrente;2=2 - Poupança");
const QString kTipoChave =
    QStringLiteral("01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória;05=Dados Bancários");
const QString kTipoChave4 = QStringLiteral("01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória");
// How the payment is debited, on the Sicoob and Sofisa credit pages.
const QString kIndicativoFormaPagamento =
    QStringLiteral("01=Débito em Conta Corrente;02=Débito Empréstimo/Financiamento;03=Débito Cartão de Crédito");
const QString kTipoContaPix = QStringLiteral("01=Conta Corrente;02=Conta Pagamento;03=Conta Poupança");
const QString kTipoDocumentoSafra =
    QStringLiteral("DUP=Duplicata;NF=Nota Fiscal;REC=Recibo;NFF=NFF;BLQ=Bloqueto;OUT=Outros;NP=Nota Promissória");
const QString kOcorrenciaSafra =
    QStringLiteral("01=Inclusão;02=Alteração;03=Exclusão;04=Autorização;05=Bloqueio;06=Desbloqueio");
const QString kServicoTributo =
    QStringLiteral("14=Consulta de Tributos a pagar;22=Pagamento de Contas, Tributos e Impostos;"
                   "90=Pagamento Benefícios;98=Pagamentos Diversos");
// The tax pages of Itaú and Bradesco CNAB 240.
const QString kServicoTributoItauBradesco =
    QStringLiteral("22=Pagamento de Tributos;90=Pagamento Benefícios;98=Pagamentos Diversos");
const QString kServicoDup = QStringLiteral("20=Pagamento Fornecedores;98=Pagamentos Diversos;22=Tributos");
const QString kServicoReal = QStringLiteral(
    "03=Bloqueto Eletrônico;10=Pagamento Dividendos;14=Consulta de Tributos a pagar;20=Pagamento Fornecedor;"
    "22=Pagamento de Contas, Tributos e Impostos;29=Alegação do Sacado;30=Pagamento Salários;"
    "50=Pagamento Sinistros Segurados;60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;"
    "75=Pagamento Credenciados;80=Pagamento Representantes/Vendedores Autorizados;90=Pagamento Benefícios;"
    "98=Pagamentos Diversos");
const QString kServicoSantander = QStringLiteral(
    "03=Bloqueto Eletrônico;10=Pagamento Dividendos;14=Consulta de Tributos a Pagar;20=Pagamento Fornecedor;"
    "22=Pagamento de Contas, Tributos e Impostos;29=Alegação do Sacado;50=Pagamento Sinistros Segurados;"
    "60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;75=Pagamento Credenciados;"
    "80=Pagamento Representantes/Vendedores ;90=Pagamento Benefícios;98=Pagamentos Diversos");
const QString kServicoItau = QStringLiteral(
    "10=Dividendos;15=Debêntures ;20=Fornecedores;22=Tributos;30=Salários;40=Fundos De Investimentos;"
    "50=Sinistros De Seguros;60=Despesas Viajante Em Trânsito;80=Representantes Autorizados;90=Benefícios;"
    "98=Diversos");
// The service types of the Bradesco CNAB 240 PIX and credit pages and of the Sofisa PIX page.
const QString kServicoPix = QStringLiteral(
    "01=Crédito em Conta;02=Pagamento de Aluguel/Condomínio;03=Pagamento de Duplicata/Títulos;"
    "04=Pagamento de Dividendos;05=Pagamento de Mensalidade Escolar;06=Pagamento de Salários;"
    "07=Pagamento a Fornecedores;08=Operações de Câmbios/Fundos/Bolsa de Valores;"
    "09=Repasse de Arrecadação/Pagamento de Tributos;10=Transferência Internacional em Real;11=DOC para Poupança;"
    "12=DOC para Depósito Judicial;13=Outros;16=Pagamento de bolsa auxílio;17=Remuneração à cooperado;"
    "18=Pagamento de honorários;19=Pagamento de prebenda (Remuneração a padres e sacerdotes)");
const QString kServicoBB = QStringLiteral(
    "20=Pagamento Fornecedor;30=Pagamento Salários;50=Pagamento Sinistros Segurados;"
    "60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;75=Pagamento Credenciados;"
    "80=Pagto Representantes/Vendedores Autorizados;90=Pagamento Benefícios;98=Pagamento Diversos;"
    "22=Pagamento de Contas, Tributos e Impostos");
const QString kLayout = QStringLiteral("0=Código de Barra;1=Linha Digitável");

// Captions of the tax fields.
const QString kLegendaContribuinte = QStringLiteral("Tipo de Identificação do Contribuinte");
const QString kLegendaIdContribuinte = QStringLiteral("Identificação Contribuinte");
const QString kLegendaNomeContribuinte = QStringLiteral("Nome Contribuinte");
const QString kLegendaReceita = QStringLiteral("Código Receita (Tributo)");
const QString kLegendaServico = QStringLiteral("Tipo do Serviço / Tipo do Pagamento");
const QString kParcelaIpva = QStringLiteral("1=Parcela Única com Desconto;2=Parcela Única sem Desconto;3=Parcela Nº 1;"
                                            "4=Parcela Nº 2;5=Parcela Nº 3;6=Parcela Nº 4;7=Parcela Nº 5;8=Parcela Nº 6");
// Itaú and Bradesco CNAB 240 pay DPVAT on their vehicle-tax page.
const QString kParcelaIpvaDpvat = QStringLiteral("0=Pagamento de DPVAT;") + kParcelaIpva;

// The taxpayer type as the page's bank reads it.
QString contribuinteDe(const QString& pagina)
{
    return ListaContribuinte(CodificacaoDaPagina(pagina));
}

// Builds the description; every helper appends in creation order.
class Desc {
public:
    std::vector<Controle> c;

    Controle& add(T tipo, const QString& nome, const QString& pai, const QString& legenda = {},
                  const QString& campo = {})
    {
        c.push_back(Controle{tipo, nome, pai, legenda, campo});
        return c.back();
    }
    void paginas(const QString& nome, const QString& pai) { add(T::Paginas, nome, pai); }
    void pagina(const QString& nome, const QString& pai, const QString& legenda) { add(T::Pagina, nome, pai, legenda); }
    void painel(const QString& nome, const QString& pai, const QString& legenda = {}) { add(T::Painel, nome, pai, legenda); }
    void rotulo(const QString& nome, const QString& pai, const QString& legenda) { add(T::Rotulo, nome, pai, legenda); }
    Controle& edita(const QString& nome, const QString& pai, const QString& legenda, const QString& campo)
    {
        return add(T::Edita, nome, pai, legenda, campo);
    }
    void numero(const QString& nome, const QString& pai, const QString& legenda, const QString& campo)
    {
        add(T::Numero, nome, pai, legenda, campo);
    }
    void texto(const QString& nome, const QString& pai, const QString& campo) { add(T::Texto, nome, pai, {}, campo); }
    void memo(const QString& nome, const QString& pai, const QString& legenda, const QString& campo)
    {
        add(T::Memo, nome, pai, legenda, campo);
    }
    void data(const QString& nome, const QString& pai, const QString& legenda, const QString& campo)
    {
        add(T::Data, nome, pai, legenda, campo);
    }
    void botao(const QString& nome, const QString& pai, const QString& dica) { add(T::Botao, nome, pai, dica); }
    Controle& radio(const QString& nome, const QString& pai, const QString& legenda, const QString& campo,
                    const QString& valores)
    {
        Controle& r = add(T::Radio, nome, pai, legenda, campo);
        std::tie(r.itens, r.valores) = lista(valores);
        return r;
    }
    void radioLivre(const QString& nome, const QString& pai, const QString& legenda, const QString& valores)
    {
        Controle& r = add(T::RadioLivre, nome, pai, legenda);
        std::tie(r.itens, r.valores) = lista(valores);
    }
    void combo(const QString& nome, const QString& pai, const QString& campo, const QStringList& itens)
    {
        add(T::Combo, nome, pai, QStringLiteral("Forma de Lançamento"), campo).itens = itens;
    }
    void lookup(const QString& nome, const QString& pai, const QString& legenda, const QString& campo,
                const QString& consulta, const QString& chave, const QString& mostra)
    {
        Controle& l = add(T::Lookup, nome, pai, legenda, campo);
        l.lista = consulta;
        l.chave = chave;
        l.mostra = mostra;
    }
    void check(const QString& nome, const QString& pai, const QString& legenda, const QString& campo)
    {
        add(T::Check, nome, pai, legenda, campo);
    }
    void modalidadeLookup(const QString& nome, const QString& pai)
    {
        lookup(nome, pai, QStringLiteral("Forma de Lançamento"), QStringLiteral("MODALIDADE_PAGAMENTO"),
               QStringLiteral("Q_ModalidadePagFor"), QStringLiteral("MODALIDADE_PAGAMENTO"),
               QStringLiteral("DESCRICAO_MODALIDADE"));
    }
    // The service type read from the bank's list (Sicoob, Sofisa, Banrisul).
    void finalidadeLookup(const QString& nome, const QString& pai)
    {
        lookup(nome, pai, kLegendaServico, QStringLiteral("FINALIDADE_DOC"), QStringLiteral("Q_FinalidadeDocPagto"),
               QStringLiteral("FINALIDADE_DOC"), QStringLiteral("DESCRICAO_FINALIDADE_DOC"));
    }
    void listasNovas(const QString& pai, const QString& finalidade, const QString& comp, const QString& ted)
    {
        lookup(finalidade, pai, QStringLiteral("Tipo do Serviço"), QStringLiteral("FINALIDADE_DOC"),
               QStringLiteral("Q_FinalidadeDocPagto"), QStringLiteral("FINALIDADE_DOC"),
               QStringLiteral("DESCRICAO_FINALIDADE_DOC"));
        lookup(comp, pai, QStringLiteral("Complemento do Tipo de Serviço"), QStringLiteral("COMP_TIPO_SERVICO"),
               QStringLiteral("Q_CompTipoServicoPagto"), QStringLiteral("COMP_TIPO_SERVICO"),
               QStringLiteral("DESCRICAO_COMP_TIPO_SERVICO"));
        lookup(ted, pai, QStringLiteral("Finalidade TED"), QStringLiteral("FINALIDADE_TED"),
               QStringLiteral("Q_FinalidadeTedPagto"), QStringLiteral("FINALIDADE_TED"),
               QStringLiteral("DESCRICAO_FINALIDADE_TED"));
    }

    // The favored party's bank and account on a credit page.
    void conta(const QString& pai, const QString& banco, const QString& pesquisa, const QStringList& contas,
               const QStringList& rotulos = {}, int tamanhoAgencia = 0)
    {
        edita(banco, pai, QStringLiteral("Banco"), QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        botao(pesquisa, pai, QStringLiteral("Pesquisa Banco"));
        texto(banco + QStringLiteral("_Nome"), pai, QStringLiteral("BANCO_CREDITO"));
        agenciaConta(pai, contas, rotulos, tamanhoAgencia);
    }

    // The favored party's agency and account, with their digits.
    void agenciaConta(const QString& pai, const QStringList& contas, const QStringList& rotulos = {},
                      int tamanhoAgencia = 0)
    {
        static const QStringList campos{QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                        QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                                        QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                        QStringLiteral("DIGITO_CONTA_FORNECEDOR")};
        static const QStringList legendas{QStringLiteral("Agência"), QStringLiteral("Dígito"),
                                          QStringLiteral("Conta Corrente"), QStringLiteral("Dígito")};
        for (int i = 0; i < 4; ++i) {
            if (!rotulos.isEmpty())
                rotulo(rotulos[i], pai, legendas[i]);
            Controle& e = edita(contas[i], pai, rotulos.isEmpty() ? legendas[i] : QString(), campos[i]);
            if (i == 0)
                e.tamanho = tamanhoAgencia;
        }
    }

    // A title page: the slip's bank, the barcode entry, the layout group, the barcode kind and the
    // grid of the split fields.
    void titulo(const QString& pagina, const QString& pai, const QString& legenda, const QString& codBarra,
                const QString& limpa, const QString& layout, const QString& tipo, const QString& grade,
                const QString& campoGrade, const QString& banco, const QString& cadastra = {})
    {
        this->pagina(pagina, pai, legenda);
        edita(banco, pagina, QStringLiteral("Banco do Título"), QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        QString pesquisa = banco + QStringLiteral("_Pesquisa");
        QString nome = banco + QStringLiteral("_Nome");
        for (const BancoTitulo& bt : BancosTitulo())
            if (bt.edit == banco) {
                pesquisa = bt.pesquisa;
                nome = bt.rotulo;
            }
        botao(pesquisa, pagina, QStringLiteral("Pesquisa Banco"));
        add(T::Livre, nome, pagina, QStringLiteral("Nome do Banco"));
        if (!cadastra.isEmpty())
            botao(cadastra, pagina, QStringLiteral("Cadastrar Bancos"));
        add(T::Livre, codBarra, pagina, QStringLiteral("Código de Barras / Linha Digitável")).tamanho = 47;
        botao(limpa, pagina, QStringLiteral("Limpar Código de Barras"));
        radioLivre(layout, pagina, QStringLiteral(" Tipo Lay-Out "), kLayout);
        edita(tipo, pagina, QStringLiteral("Tipo Código de Barras"), QStringLiteral("ID_TIPO_CODBAR"));
        botao(tipo + QStringLiteral("_Pesquisa"), pagina, QStringLiteral("Pesquisa Tipo de Código de Barras"));
        add(T::Grade, grade, pagina, QStringLiteral("Campos do Código de Barras"));
        add(T::Edita, campoGrade, grade, QStringLiteral("Valor"), QStringLiteral("VALOR_CAMPO"));
    }

    struct Tributo {
        QString pagina, fgts, exercicio, lblExercicio, parcela, receita, outras, ie, divida, servico;
        QString honorario, inss, referencia, lblReferencia, edtReferencia, tipoDocumento;
        QString radioServico;                  // the service-type group on the `servico` panel
        QString servicos = kServicoTributo;    // its list
        QString pesquisaReceita;               // a search button beside the revenue code
    };
    // A tax page: the taxpayer's data, then one panel per optional group.
    void tributo(const Tributo& t, const QString& pai, const QString& legenda)
    {
        pagina(t.pagina, pai, legenda);
        const QString p = t.pagina;
        radio(p + QStringLiteral("_TipoContribuinte"), p, kLegendaContribuinte, QStringLiteral("TIPO_CONTRIBUINTE"),
              contribuinteDe(p));
        edita(p + QStringLiteral("_IdContribuinte"), p, kLegendaIdContribuinte, QStringLiteral("ID_CONTRIBUINTE"));
        edita(p + QStringLiteral("_NomeContribuinte"), p, kLegendaNomeContribuinte, QStringLiteral("NOME_CONTRIBUINTE"));
        edita(p + QStringLiteral("_Receita"), p, kLegendaReceita, QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        // Created right after the edit, so that the button stands beside the field it fills.
        if (!t.pesquisaReceita.isEmpty())
            botao(t.pesquisaReceita, p, QStringLiteral("Pesquisa Código de Pagamento GPS"));
        if (!t.fgts.isEmpty()) {
            painel(t.fgts, p, QStringLiteral("FGTS"));
            edita(t.fgts + QStringLiteral("_Id"), t.fgts, QStringLiteral("Identificação do FGTS"), QStringLiteral("ID_FGTS"));
            edita(t.fgts + QStringLiteral("_Lacre"), t.fgts, QStringLiteral("Lacre Conectividade Social"),
                  QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"));
            edita(t.fgts + QStringLiteral("_DigLacre"), t.fgts, QStringLiteral("Dígito do Lacre"),
                  QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"));
        }
        painel(t.exercicio, p);
        rotulo(t.lblExercicio, t.exercicio, QStringLiteral("Exercício"));
        edita(t.exercicio + QStringLiteral("_Edt"), t.exercicio, {}, QStringLiteral("EXERCICIO")).tamanho = 8;
        const auto um = [&](const QString& nome, const QString& legenda, const QString& campo, bool numerico) {
            if (nome.isEmpty())
                return;
            painel(nome, p);
            if (numerico)
                numero(nome + QStringLiteral("_Edt"), nome, legenda, campo);
            else
                edita(nome + QStringLiteral("_Edt"), nome, legenda, campo);
        };
        um(t.parcela, QStringLiteral("Número da Parcela / Notificação"), QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"), false);
        um(t.receita, QStringLiteral("Valor Receita Bruta Acumulada"), QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), true);
        um(t.outras, QStringLiteral("Valor Outras Entidades"), QStringLiteral("VALOR_OUTRAS_ENTIDADES"), true);
        um(t.ie, QStringLiteral("Inscrição Estadual / Cód. Município / N° Declaração"), QStringLiteral("INSCRICAO_ESTADUAL"),
           false);
        um(t.divida, QStringLiteral("Código Dívida Ativa / N° Etiqueta"), QStringLiteral("CODIGO_DIVIDA_ATIVA"), false);
        if (!t.servico.isEmpty()) {
            painel(t.servico, p);
            radio(t.radioServico, t.servico, kLegendaServico, QStringLiteral("FINALIDADE_DOC"), t.servicos);
        }
        um(t.honorario, QStringLiteral("Valor Honorário"), QStringLiteral("VALOR_HONORARIO"), true);
        if (!t.inss.isEmpty()) {
            painel(t.inss, p);
            edita(t.inss + QStringLiteral("_Edt"), t.inss, QStringLiteral("Código Pagamento"),
                  QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
            botao(t.inss + QStringLiteral("_Pesquisa"), t.inss, QStringLiteral("Pesquisa Código de Pagamento INSS"));
            texto(t.inss + QStringLiteral("_Descricao"), t.inss, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        }
        QString paiRef = p;
        if (!t.referencia.isEmpty()) {
            painel(t.referencia, p);
            paiRef = t.referencia;
        }
        const QString lbl = t.lblReferencia.isEmpty() ? paiRef + QStringLiteral("_Lbl") : t.lblReferencia;
        const QString edt = t.edtReferencia.isEmpty() ? paiRef + QStringLiteral("_Ref") : t.edtReferencia;
        rotulo(lbl, paiRef, QStringLiteral("Nº Referência (Tributo)"));
        edita(edt, paiRef, {}, QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"));
        if (!t.tipoDocumento.isEmpty()) {
            painel(t.tipoDocumento, p);
            edita(t.tipoDocumento + QStringLiteral("_Edt"), t.tipoDocumento, QStringLiteral("Tipo Documento"),
                  QStringLiteral("TIPO_DOCUMENTO"));
        }
    }

    // The tax page of the banks whose lists come from the database: taxpayer, revenue code,
    // exercise, reference number and the social-security payment code.
    void tributoNovo(const TributoBanco& t, const QString& pai)
    {
        const QString& p = t.pagina;
        pagina(p, pai, QStringLiteral("Tributo"));
        radio(p + QStringLiteral("_TipoContribuinte"), p, kLegendaContribuinte, QStringLiteral("TIPO_CONTRIBUINTE"),
              contribuinteDe(p));
        edita(p + QStringLiteral("_Id"), p, kLegendaIdContribuinte, QStringLiteral("ID_CONTRIBUINTE"));
        edita(p + QStringLiteral("_Nome"), p, kLegendaNomeContribuinte, QStringLiteral("NOME_CONTRIBUINTE"));
        edita(p + QStringLiteral("_Receita"), p, kLegendaReceita, QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        rotulo(t.lblExercicio, p, QStringLiteral("Exercício"));
        edita(t.edtExercicio, p, {}, QStringLiteral("EXERCICIO")).tamanho = 6;
        rotulo(t.lblReferencia, p, QStringLiteral("Nº Referência (Tributo)"));
        edita(t.edtReferencia, p, {}, QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"));
        rotulo(t.lblCodigo, p, QStringLiteral("Código Pagamento"));
        edita(t.edtCodigo, p, {}, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        botao(t.btnCodigo, p, QStringLiteral("Pesquisa Código de Pagamento"));
        texto(t.descricaoCodigo, p, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        finalidadeLookup(t.servico, p);
    }

    // A vehicle-tax page.
    void ipva(const QString& pagina, const QString& pai, const QString& parcela = {}, bool novoRenavam = false,
              const QString& parcelas = kParcelaIpva)
    {
        this->pagina(pagina, pai, QStringLiteral("Ipva"));
        const QString& p = pagina;
        radio(p + QStringLiteral("_TipoContribuinte"), p, kLegendaContribuinte, QStringLiteral("TIPO_CONTRIBUINTE"),
              contribuinteDe(p));
        edita(p + QStringLiteral("_IdContribuinte"), p, kLegendaIdContribuinte, QStringLiteral("ID_CONTRIBUINTE"));
        edita(p + QStringLiteral("_Receita"), p, kLegendaReceita, QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        edita(p + QStringLiteral("_Exercicio"), p, QStringLiteral("Exercício/Ano Base (AAAA)"), QStringLiteral("EXERCICIO"));
        edita(p + QStringLiteral("_Renavam"), p, QStringLiteral("Renavam"), QStringLiteral("RENAVAM"));
        if (novoRenavam)
            edita(p + QStringLiteral("_NovoRenavam"), p, QStringLiteral("Novo Renavam"), QStringLiteral("NOVO_RENAVAM"));
        edita(p + QStringLiteral("_UF"), p, QStringLiteral("Unidade Federativa"), QStringLiteral("UNIDADE_FEDERATIVA"));
        edita(p + QStringLiteral("_Municipio"), p, QStringLiteral("Código Município"), QStringLiteral("CODIGO_MUNICIPIO"));
        edita(p + QStringLiteral("_Placa"), p, QStringLiteral("Placa"), QStringLiteral("PLACA"));
        edita(p + QStringLiteral("_Nome"), p, kLegendaNomeContribuinte, QStringLiteral("NOME_CONTRIBUINTE"));
        QString paiParcela = p;
        if (!parcela.isEmpty()) {
            painel(parcela, p);
            paiParcela = parcela;
        }
        radio(p + QStringLiteral("_Parcela"), paiParcela, QStringLiteral("Parcela"),
              QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"), parcelas);
    }

    // A utility and tax bill page (barcode in four blocks).
    void contas(const QString& pagina, const QString& pai, const QString& layout, bool fgts = false)
    {
        this->pagina(pagina, pai, QStringLiteral("Contas e Tributos com Código de Barras"));
        const QString& p = pagina;
        const PaginaContas* pc = nullptr;
        for (const PaginaContas& c : PaginasContas())
            if (c.pagina == p)
                pc = &c;
        Q_ASSERT(pc);
        radioLivre(layout.isEmpty() ? pc->leiaute : layout, p, QStringLiteral(" Tipo Lay-Out "), kLayout);
        data(pc->vencimento(), p, QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO_BOLETO"));
        data(p + QStringLiteral("_Pagamento"), p, QStringLiteral("Data Pagamento"), QStringLiteral("DATA_PAGAMENTO_BOLETO"));
        numero(pc->valor(), p, QStringLiteral("Valor do Documento"), QStringLiteral("VALOR_DOCUMENTO"));
        edita(pc->codBarra(), p, QStringLiteral("Código de Barras"), QStringLiteral("CODIGO_BARRA_BOLETO")).tamanho = 48;
        if (!pc->limpaCodBarra.isEmpty())
            botao(pc->limpaCodBarra, p, QStringLiteral("Limpar Código de Barras"));
        for (int i = 0; i < 4; ++i)
            edita(pc->bloco(i), p, QStringLiteral("Bloco %1").arg(i + 1), QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1))
                .tamanho = 12;
        if (!pc->limpaBlocos.isEmpty())
            botao(pc->limpaBlocos, p, QStringLiteral("Limpar Linha Digitável"));
        if (fgts) {
            check(p + QStringLiteral("_FGTS"), p, QStringLiteral("Pagamento de FGTS"), QStringLiteral("PAGAMENTO_FGTS"));
            edita(p + QStringLiteral("_IdFGTS"), p, QStringLiteral("Identificação do FGTS"), QStringLiteral("ID_FGTS"));
            edita(p + QStringLiteral("_LacreFGTS"), p, QStringLiteral("Lacre Conectividade Social"),
                  QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"));
            edita(p + QStringLiteral("_DigitoLacreFGTS"), p, QStringLiteral("Dígito do Lacre"),
                  QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"));
        }
    }

    // The favored party: a name panel holding a data panel with the person type and document.
    void favorecido(const QString& pai, const QString& painelNome, const QString& nome, const QString& painelDados,
                    const QString& pessoa, const QString& documento)
    {
        painel(painelNome, pai, QStringLiteral("Favorecido"));
        edita(nome, painelNome, QStringLiteral("Nome"), QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"));
        QString paiDados = painelNome;
        if (!painelDados.isEmpty()) {
            painel(painelDados, painelNome);
            paiDados = painelDados;
        }
        radio(pessoa, paiDados, QStringLiteral("Tipo Pessoa"), QStringLiteral("TIPO_PESSOA_FAVORECIDO"), kPessoa);
        edita(documento, paiDados, QStringLiteral("CNPJ/CPF"), QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    }
};

QStringList textos(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r;
}

std::vector<Controle> monta()
{
    Desc d;
    const QString pc1 = QStringLiteral("PageControl1");

    // ---- Banco do Brasil ----
    d.pagina("TabBrasil", pc1, "Banco do Brasil");
    d.combo("dbFormaLancamento", "TabBrasil", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::BancoBrasil));
    d.numero("DBEdit14", "TabBrasil", "Valor", "VALOR");
    d.favorecido("TabBrasil", "pnlFavorecidoBB", "DBEdit15", "pnlDadosFavorecidoBB", "rgTipoPessoaBB", "DBEdit16");
    d.paginas("pgFormaLancBB", "TabBrasil");
    d.pagina("TabCreditoCCBB", "pgFormaLancBB", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCBB", "dbeCodBancoForn", "psqBancoBB1", {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"});
    d.radio("rgCamaraCompensacaoBB", "TabCreditoCCBB", "Câmara de Compensação", "CODIGO_COMPENSACAO", kDocTed);
    d.painel("pnlTipoServPagBB", "TabCreditoCCBB");
    d.radio("rgTipoServicoBB", "pnlTipoServPagBB", "Tipo do Serviço", "FINALIDADE_DOC", kServicoBB);
    d.titulo("TabDupBancariaBB", "pgFormaLancBB", "Liquidação de Títulos em Carteira de Cobrança", "edtCodBarBB",
             "btnApagaCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "DBCtrlGrid3", "dbeCampoBoletoBB",
             "dbtCodBancoFornBB", "cadBancoBB");
    d.radio("rgTipoServicoDupBB", "TabDupBancariaBB", "Tipo do Serviço", "FINALIDADE_DOC", kServicoTributo);
    d.check("ckPagFGTSBB", "TabDupBancariaBB", "Pagamento de FGTS", "PAGAMENTO_FGTS");
    d.tributo({"TabTributoBB", "pnlFGTSBB", "pnlDataExercicioBB", "lblExercicioBB", "pnlParcelaTributoBB",
               "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB", "pnlDividaAtivaTributoBB",
               "pnlTipoServicoTributoBB", {}, {}, "Panel5", {}, {}, {}, "cxDBRadioGroup6"},
              "pgFormaLancBB", "Tributo");

    // ---- Santander ----
    d.pagina("TabSantander", pc1, "Santander");
    d.combo("dbFormaLancamentoSantander", "TabSantander", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::Santander));
    d.numero("DBEdit147", "TabSantander", "Valor", "VALOR");
    d.favorecido("TabSantander", "pnlFavorecidoSantander", "DBEdit145", "pnlDadosFavorecidoSantander",
                 "cxDBRadioGroup19", "DBEdit146");
    d.painel("pnlObservacao", "TabSantander", "Observação");
    d.edita("edtObservacaoPagFor", "pnlObservacao", "Observação PagFor", "OBSERVACAO_PAGFOR").origem = Origem::Titulo;
    d.paginas("pgFormaLancSantander", "TabSantander");
    d.pagina("TabCreditoCCSantander", "pgFormaLancSantander", "Crédito em Conta Corrente");
    d.edita("dbeCodBancoFornSantander", "TabCreditoCCSantander", "Banco", "CODIGO_BANCO_FORNECEDOR");
    d.botao("psqBancoSantander1", "TabCreditoCCSantander", "Pesquisa Banco");
    d.texto("dbtBancoCreditoSantander", "TabCreditoCCSantander", "BANCO_CREDITO");
    d.painel("pnlContaFornecedorSantander", "TabCreditoCCSantander");
    d.edita("dbAgFornSantander", "pnlContaFornecedorSantander", "Agência", "CODIGO_AGENCIA_FORNECEDOR");
    d.edita("dbDigAgFornSantander", "pnlContaFornecedorSantander", "Dígito", "DIGITO_AGENCIA_FORNECEDOR");
    d.edita("dbCcFornSantander", "pnlContaFornecedorSantander", "Conta Corrente", "CONTA_CORRENTE_FORNECEDOR");
    d.edita("dbDigCcFornSantander", "pnlContaFornecedorSantander", "Dígito", "DIGITO_CONTA_FORNECEDOR");
    d.painel("pnlTipoServicoSantander", "TabCreditoCCSantander");
    d.radio("rgTipoServicoSantander", "pnlTipoServicoSantander", "Tipo do Serviço / Tipo do Pagamento",
            "FINALIDADE_DOC", kServicoSantander);
    d.painel("pnlTipoContaSantander", "TabCreditoCCSantander");
    d.radio("cxDBRadioGroup21", "pnlTipoContaSantander", "Tipo da Conta", "TIPO_CONTA", "CC=1 - Conta Corrente;PP=2 - Poupança");
    d.painel("pnlCamaraCompensacaoSantander", "TabCreditoCCSantander");
    d.radio("rgCamaraCompensacaoSantander", "pnlCamaraCompensacaoSantander", "Câmara de Compensação",
            "CODIGO_COMPENSACAO", "018=TED CIP;810=TED STR;700=DOC;888=TED CIP ou STR");
    d.titulo("TabDupBancariaSantander", "pgFormaLancSantander", "Liquidação de Títulos", "edtCodBarSantander",
             "SpeedButton23", "rgTipoLayoutSantander", "dbtTipoCodBarSantander", "DBCtrlGrid6",
             "dbeCampoBoletoSantander", "dbtCodBancoFornSantander", "cadBancoSantander");
    d.radio("cxDBRadioGroup16", "TabDupBancariaSantander", "Tipo do Serviço / Tipo do Pagamento", "FINALIDADE_DOC",
            kServicoSantander);
    d.tributo({"TabTributoSantander", "pnlFGTSSantander", "pnlDataExercicioSantander", "lblExercicioSantander",
               "pnlParcelaTributoSantander", "pnlReceitaTributoSantander", "pnlValorOutrasEntidadesSantander",
               "pnlIeTributoSantander", "pnlDividaAtivaTributoSantander", "pnlTipoServicoTributoSantander", {}, {},
               "pnlNumReferenciaSantander", "lblReferenciaTributoSantander", "dbeReferenciaTributoSantander", {},
               "cxDBRadioGroup14"},
              "pgFormaLancSantander", "Tributo");
    d.ipva("TabIpvaSantander", "pgFormaLancSantander", {}, true);
    d.contas("TabContasTributosComCodigoBarrasSantander", "pgFormaLancSantander",
             "rgTipoLayoutSantanderCtaTriComCodigoBarra");

    // ---- Banrisul ----
    d.pagina("tabBanrisul", pc1, "Banrisul");
    d.modalidadeLookup("cmbBanrisulModalidade", "tabBanrisul");
    d.numero("edtBanrisulValor", "tabBanrisul", "Valor", "VALOR");
    d.painel("PnlBanrisulFavorecido", "tabBanrisul", "Favorecido");
    d.edita("edtBanrisulFavorecido", "PnlBanrisulFavorecido", "Nome", "RAZAO_SOCIAL_FAVORECIDO");
    d.radio("rgpBanrisulTipoFavorecido", "PnlBanrisulFavorecido", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", kPessoa);
    d.edita("edtBanrisulCPF_CNPJ", "PnlBanrisulFavorecido", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("pgcBanrisulTipoDocumentos", "tabBanrisul");
    d.pagina("tabBanrisulContaCorrente", "pgcBanrisulTipoDocumentos", "Crédito em Conta Corrente");
    d.conta("tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor",
            {"edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
             "edtBanrisulDigitoContaCorrenteFornecedor"},
            {}, 5);
    d.listasNovas("tabBanrisulContaCorrente", "ckb_Banrisul_tipo_do_pagamento", "cmbBanrisulComplementoTipoServico",
                  "cmbBanrisulFinalidadeTed");
    d.radio("rgpBanrisulCamaraCompensacao", "tabBanrisulContaCorrente", "Câmara de Compensação", "CODIGO_COMPENSACAO",
            "700=DOC;018=TED;009=PIX");
    d.painel("pnlBanrisulPix", "tabBanrisulContaCorrente", "PIX");
    d.radio("ckb_Banrisul_tipo_chave_pix", "pnlBanrisulPix", "Tipo PIX", "TIPO_CHAVE", kTipoChave);
    d.memo("edt_Banrisul_chave_pix", "pnlBanrisulPix", "Chave PIX", "CHAVE_PIX");
    d.radio("ckb_Banrisul_tipo_conta_pix", "pnlBanrisulPix", "Tipo de Conta", "TIPO_CONTA", kTipoContaPix);
    d.titulo("tabBanrisulTT", "pgcBanrisulTipoDocumentos", "Títulos", "edtBanrisulCodBarraTT", "btnBanrisulCodBarraLimpa",
             "rgpBanrisulTipoLayout", "edtBanrisulTipoCodBarraTT", "DBCtrlGrid10", "edtBanrisulCampoCodBarraTT",
             "edtBanrisulBancoFornecedorTT", "SpeedButton35");
    d.finalidadeLookup("cmbBanrisulTipoPagamento", "tabBanrisulTT");
    d.contas("tabBanrisulContasTributosComCodigoBarras", "pgcBanrisulTipoDocumentos", {}, true);
    d.tributoNovo(*TributoDoBanco(41), "pgcBanrisulTipoDocumentos");

    // ---- Bradesco PAGFOR ----
    d.pagina("TabBradesco", pc1, "Bradesco");
    d.combo("DBComboBox1", "TabBradesco", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::PagFor));
    d.numero("DBEdit1", "TabBradesco", "Valor", "VALOR");
    d.painel("Panel7", "TabBradesco", "Favorecido");
    d.edita("DBEdit32", "Panel7", "Nome", "RAZAO_SOCIAL_FAVORECIDO");
    d.radio("AdrockDBRadioGroup2", "Panel7", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", kPessoa);
    d.edita("DBEdit33", "Panel7", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("PageControl2", "TabBradesco");
    d.pagina("TabSheet_cc", "PageControl2", "Crédito em Conta Corrente");
    d.conta("TabSheet_cc", "DBEdit19", "SpeedButton2", {"DBEdit22", "DBEdit24", "DBEdit23", "DBEdit25"});
    d.radio("AdrockDBRadioGroup3", "TabSheet_cc", "Tipo de Conta", "TIPO_CONTA", kTipoConta);
    d.rotulo("Label45", "TabSheet_cc", "Tipo de Documento");
    d.radio("AdrockRadioGroup5", "TabSheet_cc", {}, "TIPO_DOCUMENTO",
            "01=01- Nota Fiscal / Fatura;02=02 - Fatura;03=03 - Nota Fiscal;04=04 - Duplicata;05=05 - Outros");
    d.rotulo("Label3", "TabSheet_cc", "Hora Consulta Saldo");
    d.edita("AdrockDBDateTimeEdit1", "TabSheet_cc", {}, "HORA_CONSULTA_SALDO");
    d.edita("Edit1", "TabSheet_cc", "Instrução", "INSTRUCAO");
    d.pagina("TabSheet_doc", "PageControl2", "DOC - Documento de Ordem de Crédito");
    d.conta("TabSheet_doc", "DBEdit26", "SpeedButton3", {"DBEdit27", "DBEdit28", "DBEdit29", "DBEdit30"});
    d.radio("AdrockRadioGroup2", "TabSheet_doc", "Tipo DOC/TED", "CAMPO_LIVRE", "C=C (Outra Titularidade);D=D (Mesma Titularidade)");
    d.radio("AdrockRadioGroup3", "TabSheet_doc", "Finalidade", "FINALIDADE_DOC",
            "1=Crédito em Conta Corrente;2=Pagamento de Aluguel/Condomínios;3=Pagamento de Duplicatas/Títulos;"
            "4=Pagamento de Dividendos;5=Pagamento de Mensalidades Escolares;6=Pagamento de Salários;"
            "7=Pagamento de Fornec/Honor.;8=Operações de Câmbio/Fundos/Bolsa Valores;9=Repasse Arrec./Pagto Tributos;"
            "10=Transferência Internac. em Reais;11=DOC/TED para Poupança;12=DOC/TED para Depósito Judicial;"
            "13=Pensão Alimentícia;14=Restituição de Imposto de Renda;99=Outros");
    d.radio("AdrockRadioGroup4", "TabSheet_doc", "Finalidade", "FINALIDADE_DOC",
            "1=Crédito em Conta Corrente;12=DOC para Depósito Judicial")
        .origem = Origem::Titulo;
    d.radio("AdrockDBRadioGroup1", "TabSheet_doc", "Tipo Conta", "TIPO_CONTA",
            "01=Conta Corrente Individual;02=Conta Poupança Individual;"
            "03=Cota Depósito judicial/Dep. consignação Individual;11=Conta Corrente Conjunta;"
            "12=Conta Poupança Conjunta;13=Conta depósito judicial/Dep. consignação conjunta");
    d.rotulo("Label2", "TabSheet_doc", "Hora Consulta Saldo");
    d.edita("AdrockDBDateTimeEdit4", "TabSheet_doc", {}, "HORA_CONSULTA_SALDO");
    d.titulo("TabSheet_terceiro", "PageControl2", "Título de Terceiro", "ed_Codigo_Barra", "SpeedButton1",
             "rg_Linha_Barra", "dbtTipoCodBar", "DBCtrlGrid1", "dbeCampoBoletoBrd", "edBanco", "SpeedButton5");
    d.pagina("TabSheet_ChequeOp", "PageControl2", "Cheque OP - Ordem de Pagamento");
    d.conta("TabSheet_ChequeOp", "TabSheet_ChequeOp_Banco", "TabSheet_ChequeOp_PesquisaBanco",
            {"TabSheet_ChequeOp_Agencia", "TabSheet_ChequeOp_DigitoAgencia", "TabSheet_ChequeOp_Conta",
             "TabSheet_ChequeOp_DigitoConta"});
    d.memo("TabSheet_ChequeOp_Instrucao", "TabSheet_ChequeOp", "Instrução", "INSTRUCAO");
    d.pagina("TabDDA", "PageControl2", "Rastreamento de Titulos (DDA)");
    d.edita("TabDDA_Rastreamento", "TabDDA", "Código de Rastreamento", "CODIGO_RASTREAMENTO");
    d.edita("DBEdit115", "TabDDA", "Banco", "CODIGO_BANCO_FORNECEDOR");
    d.botao("SpeedButton4", "TabDDA", "Pesquisa Banco");
    d.texto("DBEdit115_Nome", "TabDDA", "BANCO_CREDITO");
    d.agenciaConta("TabDDA", {"TabDDA_Agencia", "TabDDA_DigitoAgencia", "TabDDA_Conta", "TabDDA_DigitoConta"});
    d.radio("cxDBRadioGroup10", "TabDDA", "Tipo de Conta", "TIPO_CONTA", kTipoConta);
    d.radio("cxDBRadioGroup18", "TabDDA", "Tipo de Documento", "TIPO_DOCUMENTO",
            "01=01- Nota Fiscal / Fatura;02=02 - Fatura;03=03 - Nota Fiscal;04=04 - Duplicata;05=05 - Outros");
    d.painel("Panel14", "TabDDA", "Título rastreado");
    d.edita("Panel14_Moeda", "Panel14", "Moeda", "MOEDA");
    d.edita("Panel14_CampoLivre", "Panel14", "Campo Livre", "CAMPO_LIVRE");
    d.edita("Panel14_Digito", "Panel14", "Dígito Código Barra", "DIGITO_CODIGO_BARRA");
    d.edita("Panel14_Reconhecimento", "Panel14", "Reconhecimento Dívida", "RECONHECIMENTO_DIVIDA");
    d.edita("Panel14_Motivo", "Panel14", "Código Motivo Alegação", "CODIGO_MOTIVO_ALEGACAO");

    // ---- Bradesco CNAB 240 ----
    d.pagina("TabBradescoCNAB240", pc1, "Bradesco");
    d.combo("DBCBFormaLancamentoBradesco", "TabBradescoCNAB240", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::BradescoCnab240));
    d.numero("DBEdit149", "TabBradescoCNAB240", "Valor", "VALOR");
    d.favorecido("TabBradescoCNAB240", "pnlFavorecidoBradesco", "DBEdit150", "pnlDadosFavorecidoBradesco",
                 "cxDBRadioGroup20", "DBEdit151");
    d.paginas("pgFormaLancBradesco", "TabBradescoCNAB240");
    d.pagina("TabCreditoCCBradesco", "pgFormaLancBradesco", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCBradesco", "dbeCodBancoFornBradesco", "psqBancoBradesco",
            {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco"},
            {"lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"});
    d.radio("rgTipoServicoBradesco", "TabCreditoCCBradesco", "Tipo do Serviço", "FINALIDADE_DOC", kServicoPix);
    d.titulo("TabDupBancariaBradesco", "pgFormaLancBradesco", "Liquidação de Títulos", "edtCodBarBradesco",
             "SpeedButton26", "rgTipoLayoutBradesco", "dbtTipoCodBarBradesco", "DBCtrlGrid7", "DBEdit157",
             "dbtCodBancoFornBradesco", "cadBancoBradesco");
    d.radio("rgTipoServicoDupBradesco", "TabDupBancariaBradesco", "Tipo do Serviço", "FINALIDADE_DOC", kServicoDup);
    d.tributo({"TabTributoBradesco", "Panel23", "pnlDataExercicioBradesco", "lblExercicioBradesco",
               "pnlParcelaTributoBradesco", "pnlReceitaTributoBradesco", "pnlValorOutrasEntidadesBradesco",
               "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco", "pnlTipoServicoTributoBradesco",
               "pnlHonorarioBradesco", "pnlCodigoPagamentoBradesco", "pnlNumReferenciaBradesco", {}, {}, {},
               "cxDBRadioGroup25", kServicoTributoItauBradesco},
              "pgFormaLancBradesco", "Tributo");
    d.ipva("TabIpvaBradeco", "pgFormaLancBradesco", {}, false, kParcelaIpvaDpvat);
    d.contas("TabContasTributosComCodigoBarras", "pgFormaLancBradesco", "rgTipoLayoutBradescoCtaTriComCodigoBarra");
    d.pagina("TabPix", "pgFormaLancBradesco", "PIX");
    d.radio("cxDBRG_tipo_do_pagamento", "TabPix", "Tipo do Pagamento", "FINALIDADE_DOC", kServicoPix);
    d.radio("cxDBRG_tipo_conta", "TabPix", "Tipo de Conta", "TIPO_CONTA", kTipoContaPix);
    d.radio("cxDBRG_tipo_chave_pix", "TabPix", "Tipo de Chave", "TIPO_CHAVE", kTipoChave4);
    d.memo("DBM_chave_pix", "TabPix", "Chave PIX", "CHAVE_PIX");
    d.memo("DBM_pix_qrcode", "TabPix", "PIX QR-Code", "PIX_QRCODE");

    // ---- Itaú ----
    d.pagina("TabItau", pc1, "Itaú");
    d.combo("dbFormaLancamentoItau", "TabItau", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::Itau));
    d.numero("DBEdit40", "TabItau", "Valor", "VALOR");
    d.favorecido("TabItau", "pnlFavorecidoItau", "DBEdit152", "pnlDadosFavorecidoItau", "cxDBRadioGroup22", "DBEdit153");
    d.painel("pnlPagadorItau", "TabItau", "Pagador e Sacador");
    d.edita("pnlPagadorItau_Pagador", "pnlPagadorItau", "Pagador", "RAZAO_SOCIAL_PAGADOR");
    d.radio("pnlPagadorItau_TipoPagador", "pnlPagadorItau", "Tipo Pessoa Pagador", "TIPO_PESSOA_PAGADOR", kPessoa);
    d.edita("pnlPagadorItau_DocPagador", "pnlPagadorItau", "CNPJ/CPF Pagador", "CNPJ_CPF_PAGADOR");
    d.edita("pnlPagadorItau_Sacador", "pnlPagadorItau", "Sacador", "RAZAO_SOCIAL_SACADOR");
    d.radio("pnlPagadorItau_TipoSacador", "pnlPagadorItau", "Tipo Pessoa Sacador", "TIPO_PESSOA_SACADOR", kPessoa);
    d.edita("pnlPagadorItau_DocSacador", "pnlPagadorItau", "CNPJ/CPF Sacador", "CNPJ_CPF_SACADOR");
    d.paginas("pgFormaLancItau", "TabItau");
    d.pagina("TabCreditoCCItau", "pgFormaLancItau", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCItau", "dbeCodBancoFornItau", "psqBancoItau1",
            {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"},
            {"lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"});
    d.radio("rgTipoServicoItau", "TabCreditoCCItau", "Tipo do Serviço", "FINALIDADE_DOC", kServicoItau);
    d.titulo("TabDupBancariaItau", "pgFormaLancItau", "Liquidação de Títulos", "edtCodBarItau", "SpeedButton22",
             "rgTipoLayoutItau", "dbtTipoCodBarItau", "DBCtrlGrid5", "dbeCampoBoletoItau", "dbtCodBancoFornItau", "cadBancoItau");
    d.radio("rgTipoServicoDupItau", "TabDupBancariaItau", "Tipo do Serviço", "FINALIDADE_DOC", kServicoDup);
    d.tributo({"TabTributoItau", "pnlFGTSItau", "pnlDataExercicioItau", "lblExercicioItau", "pnlParcelaTributoItau",
               "pnlReceitaTributoItau", "pnlValorOutrasEntidadesItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau",
               "pnlTipoServicoTributoItau", "pnlHonorarioItau", "pnlCodigoPagamento", "pnlNumReferenciaItau", {}, {}, {},
               "cxDBRadioGroup11", kServicoTributoItauBradesco},
              "pgFormaLancItau", "Tributo");
    d.ipva("TabIpvaItau", "pgFormaLancItau", {}, false, kParcelaIpvaDpvat);
    d.pagina("tbPIX", "pgFormaLancItau", "PIX");
    d.radio("cxDBRG_itau_pix", "tbPIX", "Tipo do Pagamento", "FINALIDADE_DOC", kServicoItau);
    d.radio("rgTipoConta", "tbPIX", "Tipo de Conta", "TIPO_CONTA", kTipoContaPix);
    d.radio("cxTipoChave", "tbPIX", "Tipo de Chave", "TIPO_CHAVE", kTipoChave4);
    d.memo("memoChave", "tbPIX", "Chave PIX", "CHAVE_PIX");
    d.memo("memoQRCode", "tbPIX", "PIX QR-Code", "PIX_QRCODE");

    // ---- Banco Real ----
    d.pagina("TabReal", pc1, "Banco Real");
    d.combo("dbFormaLancamentoReal", "TabReal", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::Real));
    d.numero("DBEdit17", "TabReal", "Valor", "VALOR");
    d.favorecido("TabReal", "pnlFavorecidoReal", "DBEdit20", "pnlDadosFavorecidoReal", "rgTipoPessoaReal", "DBEdit34");
    d.paginas("pgFormaLancReal", "TabReal");
    d.pagina("TabCreditoCCReal", "pgFormaLancReal", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCReal", "dbeCodBancoFornReal", "psqBancoReal1",
            {"dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal", "dbDigCcFornReal"});
    d.radio("rgTipoServicoReal", "TabCreditoCCReal", "Tipo do Serviço", "FINALIDADE_DOC", kServicoReal);
    d.radio("rgCamaraCompensacaoReal", "TabCreditoCCReal", "Câmara de Compensação", "CODIGO_COMPENSACAO", kDocTed);
    d.titulo("TabDupBancariaReal", "pgFormaLancReal", "Liquidação de Títulos", "edtCodBarReal", "SpeedButton16",
             "rgTipoLayoutReal", "dbtTipoCodBarReal", "DBCtrlGrid4", "dbeCampoBoletoReal", "dbtCodBancoFornReal", "cadBancoReal");
    d.radio("rgTipoServicoDupReal", "TabDupBancariaReal", "Tipo do Serviço", "FINALIDADE_DOC", kServicoTributo);
    d.check("ckPagFGTSReal", "TabDupBancariaReal", "Pagamento de FGTS", "PAGAMENTO_FGTS");
    d.tributo({"TabTributoReal", "pnlFGTSReal", "pnlDataExercicio", "lblExercicio", "pnlParcelaTributoReal",
               "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal",
               "pnlTipoServicoTributoReal", {}, {}, "pnlNumReferenciaReal", "lblReferenciaTributo",
               "dbeReferenciaTributo", {}, "cxDBRadioGroup2"},
              "pgFormaLancReal", "Tributo");
    d.ipva("TabIpvaReal", "pgFormaLancReal", "pnlParcelaIpvaReal");

    // ---- HSBC ----
    d.pagina("TabHSBC", pc1, "HSBC");
    d.combo("DBComboBox2", "TabHSBC", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::HSBC));
    d.numero("DBEdit3", "TabHSBC", "Valor", "VALOR");
    d.edita("DBEdit4", "TabHSBC", "Favorecido", "RAZAO_SOCIAL_FAVORECIDO");
    d.radio("AdrockDBRadioGroup4", "TabHSBC", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", kPessoa);
    d.edita("DBEdit5", "TabHSBC", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("PageControl3", "TabHSBC");
    d.pagina("TabSheet1", "PageControl3", "Crédito em Conta Corrente");
    d.conta("TabSheet1", "DBEdit6", "SpeedButton8", {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"});
    d.radio("AdrockDBRadioGroup12", "TabSheet1", "Finalidade", "FINALIDADE_DOC",
            "10=Pagamento de Dividendos;20=Pagamento de Fornecedores;22=Paramento de Tributos de Impostos;"
            "34=Pagamento de Empréstimos;36=Pagamento de Comissões;40=Pagamento de Lojistas ;"
            "60=Pagamento Despesas Viajante em Trânsito;61=Pag. Adiantamento/Acerto despesa de Viagens;"
            "62=Reembolso de Despesas;70=Reembolso Autorizado;"
            "90=Pagamento de Benefícios (Complementação Aposentaria/Pensão);91=Pagamento Assistência Médica/Odontológica;"
            "92=Pagamento PIS/PASEP;95=Pagamento da Guia da Previdência Social;30=Pagamento Salário;"
            "31=Pagamento Adiantamento Salário;32=Pagamento Décimo Terceiro;33=Pagamento de Férias;"
            "39=Pagamento Aposentadoria/Outras");
    d.radio("AdrockDBRadioGroup16", "TabSheet1", "Câmara de Compensação", "CODIGO_COMPENSACAO", kDocTed);
    d.radio("AdrockDBRadioGroup6", "TabSheet1", "Tipo de Conta", "TIPO_CONTA", kTipoConta);
    d.rotulo("Label17", "TabSheet1", "Código Pagamento INSS");
    d.edita("DBEdit11", "TabSheet1", {}, "CODIGO_PARAMETRO_PAG_INSS");
    d.botao("SpeedButton9", "TabSheet1", "Pesquisa Código de Pagamento INSS");
    d.texto("DBText4", "TabSheet1", "DESCRICAO_PARAMETRO_PAG_INSS");
    d.titulo("TabSheet2", "PageControl3", "Liquidação de Títulos", "edtCodBarHSBC", "SpeedButton12", "rgTipoLayoutHSBC",
             "dbtTipoCodBarHSBC", "DBCtrlGrid2", "dbeCampoBoletoHSBC", "DBEdit13", "SpeedButton11");

    // ---- Unibanco ----
    d.pagina("TabUnibanco", pc1, "Unibanco");
    d.combo("dbFormaLancamentoUnb", "TabUnibanco", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::Unibanco));
    d.numero("DBEdit58", "TabUnibanco", "Valor", "VALOR");
    d.favorecido("TabUnibanco", "pnlFavorecidoUnb", "DBEdit59", "pnlDadosFavorecidoUnb", "rgTipoPessoaUnb", "DBEdit60");
    d.paginas("pgFormaLancUnb", "TabUnibanco");
    d.pagina("TabCreditoCCUnb", "pgFormaLancUnb", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCUnb", "dbeCodBancoFornUnb", "psqBancoUnb1", {"DBEdit62", "DBEdit64", "DBEdit63", "DBEdit65"});
    d.radio("rgTipoServicoUnb", "TabCreditoCCUnb", "Tipo do Serviço", "FINALIDADE_DOC",
            "1=Pagamento Salários;2=Pagamento de Fornecedores;3=Pagamento de Terceiros;4=Seviços;7=Ordem de Pagamento;"
            "8=Cheque Administrativo");
    d.radio("rgCamaraCompensacaoUnb", "TabCreditoCCUnb", "Câmara de Compensação", "CODIGO_COMPENSACAO",
            "5=DOC;7=TED;8=TED Especial");
    d.titulo("TabDupBancariaUnb", "pgFormaLancUnb", "Liquidação de Títulos", "edtCodBarUnb", "SpeedButton18",
             "rgTipoLayoutUnb", "dbtTipoCodBarUnb", "dbCtrlGrdUnb", "dbeCampoBoletoUnb", "dbtCodBancoFornUnb", "cadBancoUnb");
    d.tributo({"TabTributoUnb", "pnlFGTSUnb", "pnlDataExercicioUnb", "lblExercicioUnb", "pnlParcelaTributoUnb",
               "pnlReceitaTributoUnb", "pnlValorOutrasEntidadesUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb",
               "pnlTipoServicoTributoUnb", {}, {}, {}, "lblReferenciaTributoUnb", "dbeReferenciaTributoUnb",
               "pnlTipoDocumentoTribUnb", "cxDBRadioGroup7", kServicoTributo, "psqCodPagGPSUnb"},
              "pgFormaLancUnb", "Tributo");
    d.botao("psqTipoDocUnb", "pnlTipoDocumentoTribUnb", "Pesquisa Tipo Documento GPS");

    // ---- Safra ----
    d.pagina("tabSafra", pc1, "Safra");
    d.modalidadeLookup("cmbSafraModalidade", "tabSafra");
    d.numero("edtSafraValor", "tabSafra", "Valor", "VALOR");
    d.painel("PnlSafraFavorecido", "tabSafra", "Favorecido");
    d.edita("edtSafraFavorecido", "PnlSafraFavorecido", "Nome", "RAZAO_SOCIAL_FAVORECIDO");
    d.radio("rgpSafraTipoFavorecido", "PnlSafraFavorecido", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", kPessoa);
    d.edita("edtSafraCPF_CNPJ", "PnlSafraFavorecido", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("pgcSafraTipoDocumentos", "tabSafra");
    d.pagina("tabSafraContaCorrente", "pgcSafraTipoDocumentos", "Crédito em Conta Corrente");
    d.conta("tabSafraContaCorrente", "edtSafraBancoFornecedor", "btnSafraBancoFornecedor",
            {"edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor",
             "edtSafraDigitoContaCorrenteFornecedor"},
            {}, 5);
    d.radio("rgSafraTipoDocumento", "tabSafraContaCorrente", "Tipo de Documento", "TIPO_DOCUMENTO", kTipoDocumentoSafra);
    d.radio("rgSafraCodigoOcorrencia", "tabSafraContaCorrente", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", kOcorrenciaSafra);
    d.painel("pnlSafraCamaraCompensacao", "tabSafraContaCorrente");
    d.radio("rgpSafraCamaraCompensacao", "pnlSafraCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
            "01=DOC;02=TED;03=CC");
    d.titulo("tabSafraTitulo", "pgcSafraTipoDocumentos", "Títulos", "edtSafraCodBarraTT", "btnSafraCodBarraLimpa",
             "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT", "grdSafraCodigoBarras", "edtSafraCampoCodBarraTT",
             "edtSafraBancoFornecedorTT", "btnCadastraBancoSafra");
    d.radio("rgSafraTipoDocumentoTT", "tabSafraTitulo", "Tipo de Documento", "TIPO_DOCUMENTO", kTipoDocumentoSafra);
    d.radio("rgSafraCodigoOcorrenciaTT", "tabSafraTitulo", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", kOcorrenciaSafra);

    // ---- Sofisa ----
    d.pagina("tabSofisa", pc1, "Sofisa");
    d.modalidadeLookup("cmbSofisaModalidade", "tabSofisa");
    d.numero("edtSofisaValor", "tabSofisa", "Valor", "VALOR");
    d.painel("pnlSofisaFavorecido", "tabSofisa", "Favorecido");
    d.edita("edtSofisaFavorecido", "pnlSofisaFavorecido", "Nome", "RAZAO_SOCIAL_FAVORECIDO");
    d.radio("rgpSofisaTipoFavorecido", "pnlSofisaFavorecido", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", kPessoa);
    d.edita("edtSofisaCPF_CNPJ", "pnlSofisaFavorecido", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("pgcSofisaTipoDocumentos", "tabSofisa");
    d.pagina("tabSofisaContaCorrente", "pgcSofisaTipoDocumentos", "Crédito em Conta Corrente");
    d.conta("tabSofisaContaCorrente", "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor",
            {"edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor",
             "edtSofisaDigitoCCFornecedor"});
    d.listasNovas("tabSofisaContaCorrente", "DBLookupComboBox6", "DBLookupComboBox7", "DBLookupComboBox8");
    d.radio("cxDBRadioGroup32", "tabSofisaContaCorrente", "Indicativo Forma de Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
            kIndicativoFormaPagamento);
    d.radio("rgpSofisaCamaraCompensacao", "tabSofisaContaCorrente", "Câmara de Compensação", "CODIGO_COMPENSACAO",
            kDocTed);
    d.titulo("tabSofisaTT", "pgcSofisaTipoDocumentos", "Títulos", "edtSofisaCodBarraTT", "btnSofisaCodBarraLimpa",
             "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT", "DBCtrlGrid9", "edtSofisaCampoCodBarraTT",
             "edtSofisaBancoFornecedorTT", "SpeedButton36");
    d.finalidadeLookup("DBLookupComboBox9", "tabSofisaTT");
    d.contas("tabSofisaContasTributosComCodigoBarras", "pgcSofisaTipoDocumentos", {}, true);
    d.tributoNovo(*TributoDoBanco(637), "pgcSofisaTipoDocumentos");
    d.pagina("tabSofisaPIX", "pgcSofisaTipoDocumentos", "PIX");
    d.radio("ckb_Sofisa_tipo_chave_pix", "tabSofisaPIX", "Tipo de Chave", "TIPO_CHAVE", kTipoChave4);
    d.memo("edt_Sofisa_chave_pix", "tabSofisaPIX", "Chave PIX", "CHAVE_PIX");
    d.radio("cxDBRadioGroup34", "tabSofisaPIX", "Tipo de Conta", "TIPO_CONTA", kTipoContaPix);
    d.radio("ckb_sofisa_tipo_do_pagamento", "tabSofisaPIX", "Tipo do Pagamento", "FINALIDADE_DOC", kServicoPix);
    d.memo("edt_sofisa_pix_qrcode", "tabSofisaPIX", "PIX QR-Code", "PIX_QRCODE");

    // ---- Citibank ----
    d.pagina("TabCitibank", pc1, "CitiBank");
    d.combo("dbFormaLancamentoCtb", "TabCitibank", "DESCRICAO_MODALIDADE", ItensForma(PaginaForma::Citibank));
    d.numero("DBEdit36", "TabCitibank", "Valor", "VALOR");
    d.favorecido("TabCitibank", "pnlFavorecidoCtb", "DBEdit37", "pnlDadosFavorecidoCtb", "rgTipoPessoaCtb", "DBEdit39");
    d.paginas("pgFormaLancCtb", "TabCitibank");
    d.pagina("TabCreditoCCCtb", "pgFormaLancCtb", "Crédito em Conta Corrente");
    d.conta("TabCreditoCCCtb", "dbeCodBancoFornCtb", "psqBancoCtb1", {"DBEdit61", "DBEdit67", "DBEdit66", "DBEdit68"});
    d.painel("pnlFilialCCCtb", "TabCreditoCCCtb");
    d.edita("dbeFilialCitiBank", "pnlFilialCCCtb", "Filial", "CODIGO_FILIAL");
    d.botao("psqFilialCitiBank", "pnlFilialCCCtb", "Pesquisa Filial");
    d.add(T::Livre, "lblFilialCitiBank", "pnlFilialCCCtb", "Nome da Filial");
    d.titulo("TabDupBancariaCtb", "pgFormaLancCtb", "Liquidação de Títulos", "edtCodBarCtb", "SpeedButton20",
             "rgTipoLayoutCtb", "dbtTipoCodBarCtb", "dbCtrlGrdCtb", "dbeCampoBoletouCtb", "dbtCodBancoFornCtb", "cadBancoCtb");

    // ---- Sicoob ----
    d.pagina("TbSSicoob", pc1, "SICOOB");
    d.modalidadeLookup("DBLkC_ModalidadeSicoob", "TbSSicoob");
    d.numero("DBEditValorSicoob", "TbSSicoob", "Valor", "VALOR");
    d.painel("PnlFavorecidoSicoob", "TbSSicoob", "Favorecido");
    d.edita("DBEditRazaoSocialFavorecidoSicoob", "PnlFavorecidoSicoob", "Nome", "RAZAO_SOCIAL_FAVORECIDO");
    d.painel("PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoSicoob");
    d.radio("DBRDGTipoPessoaFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
            kPessoa);
    d.edita("DBEditCnpjCpfFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO");
    d.paginas("PgCSicoob", "TbSSicoob");
    d.pagina("TbSCreditoCCSicoob", "PgCSicoob", "Crédito em Conta Corrente");
    d.conta("TbSCreditoCCSicoob", "DBEdit156", "SpeedButton29", {"DBEdit158", "DBEdit174", "DBEdit159", "DBEdit183"});
    d.listasNovas("TbSCreditoCCSicoob", "DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3");
    d.radio("cxDBRadioGroup29", "TbSCreditoCCSicoob", "Indicativo Forma de Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
            kIndicativoFormaPagamento);
    d.radio("cxDBRadioGroup28", "TbSCreditoCCSicoob", "Câmara de Compensação", "CODIGO_COMPENSACAO", kDocTed);
    d.titulo("TbSDupBancariaSicoob", "PgCSicoob", "Títulos", "EdtCodBarraSicoob", "SpBCodigoBarraSicoob",
             "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob", "DBCtrlGrid8", "DBEdit184", "DBEdtCodBancoFornSicoob",
             "SpeedButton31");
    d.finalidadeLookup("DBLookupComboBox4", "TbSDupBancariaSicoob");
    d.contas("TbSContasTributosComCodigoBarrasSicoob", "PgCSicoob", "RdGTipoLayoutTributosSicoob", true);
    d.tributoNovo(*TributoDoBanco(756), "PgCSicoob");

    return std::move(d.c);
}

} // namespace

const std::vector<Controle>& LayoutModalidade()
{
    static const std::vector<Controle> layout = monta();
    return layout;
}

} // namespace trelm::payment_methods
