#pragma once
// Which controls of the payable editor may be used, decided each time the editor is shown from
// the record's state, the payable's origin and approval, the company switches, the opening
// window's flags and the user's rights. The rules run in a fixed order and a later rule
// overrides an earlier one; the result is a map from control name to what the window must set,
// which the window applies to its controls afterwards. No widget is touched here.
//
// Origin radio buttons are addressed by position ("RG_Origem.0" .. "RG_Origem.7"): "Acadêmico"
// exists only with the academic switch, so "Conversão" and "Folha Pagamento" move by one.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace trelm::payables {

enum class CorControle { Janela, Botao, Menu }; // clWindow, clBtnFace, clMenu

struct EstadoControle {
    std::optional<bool> habilitado;
    std::optional<bool> somenteLeitura;
    std::optional<bool> visivel;
    std::optional<CorControle> cor;
    bool operator==(const EstadoControle&) const = default;
};

// Control name -> what to set. A name absent from the map is left as it stands.
class MapaControles {
public:
    EstadoControle& operator[](const QString& nome) { return mapa_[nome]; }
    const EstadoControle* find(const QString& nome) const;
    std::optional<bool> habilitado(const QString& nome) const;
    std::optional<bool> somenteLeitura(const QString& nome) const;
    std::optional<bool> visivel(const QString& nome) const;
    std::optional<CorControle> cor(const QString& nome) const;
    const std::map<QString, EstadoControle>& itens() const { return mapa_; }

    void habilita(std::initializer_list<const char*> nomes, bool sim);
    void leitura(std::initializer_list<const char*> nomes, bool sim);
    void mostra(std::initializer_list<const char*> nomes, bool sim);
    void pinta(std::initializer_list<const char*> nomes, CorControle cor);
    void habilitaOrigem(int posicao, bool sim);

private:
    std::map<QString, EstadoControle> mapa_;
};

enum class EstadoRegistro { Consulta, Edicao, Insercao };

// A control of the header panel or of the page control, for the lock of a closed invoice: an
// edit field becomes read-only, anything else is disabled.
struct ControleBloqueavel {
    QString nome;
    bool campoTexto = false;
};

struct EntradaRegrasEdicao {
    EstadoRegistro estado = EstadoRegistro::Edicao;
    QString origem;             // ORIGEM of the record
    QString situacaoAprovacao;  // SITUACAO_APROVACAO of the record
    // Company switches.
    bool aprovacaoPagamento = false;   // APROVACAO_PAGAMENTO = 1
    bool replicacao = false;           // utiliza_replicacao_dados = 1
    bool academico = false;            // utiliza_academico = 1
    bool metodoC = false;              // CALCULO_FATURAMENTO = "METODO_C"
    bool planoContasUnificado = false; // plano_contas_unificado = 1
    // Caller flags.
    bool ativaOuDesativa = true;
    bool notaEntradaFechada = false;   // v_nota_entrada_fechado
    bool adiantamentoFornecedorDetalhe = false;
    bool listaNaTela = false;          // the payables window is showing
    bool listaTitulo = false;          // its `titulo` flag
    bool devolucao = false;            // its utiliza_devolucao = 1
    bool alteraTituloAprovado = false; // ALTERA_TITULO_PAGAR of the company is not 0
    // Rights: ALTERAR_DISTRIBUICAO of the session user's employee row (none without a row) and
    // the editor's current altera_distribuicao.
    std::optional<bool> alteraDistribuicaoFuncionario;
    bool alteraDistribuicao = false;
    // What the stored payable says.
    bool integrado = false;            // DATA_INTEGRACAO set and NUMERO_RECNO_DATAFLEX not 0
    bool recnoDataflex = false;        // NUMERO_RECNO_DATAFLEX set (stored row)
    int diasAteVencimentoOriginal = 0; // trunc(original due date) - trunc(sysdate)
    QString situacaoGravada;           // SITUACAO_APROVACAO of the stored row
    bool tributacao = false;           // has a SEQUENCIAL_TRIBUTACAO_ENTRADA
    bool historicoComPagamentos = false; // the payment history has rows
    bool localCobrancaPadrao = false;  // the company and user have a default collection place
    bool moedaEstrangeira = false;     // CODIGO_INDICE differs from the national currency
    bool habilitarDataEmissao = false; // the list's emission-date window allows the date
    // The controls the closed-invoice lock visits (header panel and page control).
    std::vector<ControleBloqueavel> bloqueaveis;
};

struct ResultadoRegrasEdicao {
    MapaControles controles;
    std::optional<bool> alteraDistribuicao; // the new altera_distribuicao, when a rule set it
    QString tituloColunaCusto;              // "Conta Contábil" or "Empenho"
    bool barraSemNovo = false;              // origin "T": the tool bar loses "&Novo"
};

// Positions of the origin radio buttons.
int PosicaoOrigem(const QString& origem, bool academico); // -1 when not offered
QStringList ValoresOrigem(bool academico);

// The whole show sequence, in its order.
ResultadoRegrasEdicao RegrasAoMostrar(const EntradaRegrasEdicao& e);

// The single rules, also called on their own by the window.
void AtivaDesativaControle(const EntradaRegrasEdicao& e, ResultadoRegrasEdicao& r);
// Only while the payables window shows a payable of origin "D" or "P": only "Outras Despesas".
void DesabilitaOrigemAvulso(bool listaNaTela, const QString& origemLista, bool academico, MapaControles& m);
// A pending or visaed forecast in edit may still change its dates, value, number and species and
// may only become "Outras Despesas".
void HabilitaOrigemPrevisao(EstadoRegistro estado, const QString& origemGrupo, const QString& situacao,
                            bool academico, MapaControles& m);
// The company field by the replication switch.
void EmpresaPorReplicacao(bool replicacao, MapaControles& m);

// What choosing an origin in the group changes (value-changed and click events).
struct EntradaOrigemEscolhida {
    int indice = -1;
    QString origem;
    EstadoRegistro estado = EstadoRegistro::Edicao;
    bool replicacao = false;
    bool contratoCambio = false; // the payable has an exchange contract
    bool fornecedorHabilitado = true;
};
MapaControles RegrasOrigemEscolhida(const EntradaOrigemEscolhida& e);

} // namespace trelm::payables
