#pragma once
// The approval guard of each (cobrança species, bank account) pair's slip settings. While the
// pair is in homologation every slip stores the current settings key (enciphered) and a history
// row; once approved, every slip compares the current key with the stored one and writes one
// divergence row per changed setting. The guard never refuses a slip: the slip printing window
// counts the divergences and decides. Divergence rows belong to the database session.

#include "bank_slips/LinhaBoleto.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace trelm::bank_slips {

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    QVariant Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The current approval (empty outside a check).
const THomologacaoBoleto& HomologacaoAtual();

// What the check reads of the slip printing window for the title being generated.
struct DadosHomologacao {
    LinhaBoleto titulo;      // the title query's current row (empty: the query is empty)
    LinhaBoleto financeiro;  // Q_ParametrosFinanceiro
    LinhaBoleto vendas;      // Q_Parametros
    QString observacao;      // V_ObservacaoBoleto
    QString postoAgencia;    // V_PostoAgencia
    QString dadosAgencia;    // V_DadosAgenciaBoleto (six parts joined with "|")
};

// The labels of the key's 58 parts, in order.
const QStringList& RotulosChaveHomologacao();
QString MontarChaveHomologacao(const LinhaBoleto& titulo, const LinhaBoleto& financeiro, const LinhaBoleto& vendas,
                               const QString& observacao, const QString& postoAgencia, const QString& dadosAgencia);

void ValidarHomologacaoBoleto(const DadosHomologacao& dados);
// True when the session's divergence list holds a row.
bool ContarDivergenciasHomologacao();

// The check's steps (used inside the unit and by its tests).
const THomologacaoBoleto& CarregarHomologacao(const QVariant& especieCobranca, const QVariant& conta);
void LimparHomologacao();
void ExcluirDivergenciasHomologacao();
void GravarChaveHomologacao(const QString& chaveCifrada);
void VerificarChaveHomologacao(const QString& chave);
void CompararChavesHomologacao(const QStringList& aprovadas, const QStringList& atuais);
void InserirDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo);

} // namespace trelm::bank_slips
