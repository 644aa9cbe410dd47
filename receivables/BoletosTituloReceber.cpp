#include "receivables/BoletosTituloReceber.h"

namespace trelm::receivables {

QString SqlBoletosTitulo()
{
    return QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO,"
                          " ORIGEM, VALOR_BOLETO, JUSTIFICATIVA,"
                          " CASE WHEN ORIGEM = 'A' THEN 'Faturamento' ELSE 'Manual' END DESCRICAO_ORIGEM"
                          "  FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                          " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC");
}

QString SqlParametrosVendaTitulo()
{
    return QStringLiteral("SELECT DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO FROM TRELM_VEN.PARAMETROS"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

QString SqlSituacaoBoletoTitulo()
{
    return QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.INSTRUCAO_TITULO I\n"
        "                           JOIN TRELM_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
        "                          WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND C.CAMPO_MODIFICACAO = 'V'\n"
        "                            AND C.TIPO_COMPLEMENTO = 'N' AND C.ATUALIZA_TITULO = 1)\n"
        "             AND EXISTS (SELECT 1 FROM TRELM_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :CHAVE)\n"
        "            THEN 1 ELSE 0 END VALOR_MODIFICADO,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER D\n"
        "                          WHERE D.SEQUENCIAL_TITULO_DESTINO = :CHAVE AND D.ORIGEM = 'B')\n"
        "            THEN 1 ELSE 0 END ORIGEM_BOLETO,\n"
        "       TRELM_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:CHAVE) RETIRADA_BANCO\n"
        "  FROM DUAL");
}

bool BotoesBoletoHabilitados(bool temEspecie, bool temNotaSaida, const QString& calculoFaturamento, const QString& tipoEspecie,
                             const QString& origem)
{
    return (temEspecie && !temNotaSaida && calculoFaturamento == QLatin1String("METODO_A")) || tipoEspecie == QLatin1String("CO")
           || origem == QLatin1String("F");
}

std::optional<RecusaBoleto> RecusaAcaoBoleto(AcaoBoleto acao, const SituacaoBoleto& s)
{
    const auto info = [](const char* m) { return std::optional<RecusaBoleto>(RecusaBoleto{QString::fromUtf8(m), false}); };
    const auto nota = [&s] {
        return std::optional<RecusaBoleto>(RecusaBoleto{QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + *s.notaNaoAutorizada
                                                            + QStringLiteral(" estiver Autorizada! Por favor, verifique!"),
                                                        true});
    };
    const char* comHistorico =
        "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
    if (acao == AcaoBoleto::Atualizar) {
        if (s.notaNaoAutorizada)
            return nota();
        if (s.temHistorico)
            return info(comHistorico);
        if (s.valorModificado)
            return info("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção "
                        "Substituir ou Complementar!");
        return std::nullopt;
    }
    const bool complementar = acao == AcaoBoleto::Complementar;
    if (!s.temBoleto)
        return info("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
    if (s.notaNaoAutorizada)
        return nota();
    if (s.origemBoleto)
        return RecusaBoleto{QStringLiteral("Não é permitido gerar um Boleto %1 de um Título que foi originado de um Boleto Substituto "
                                           "ou Complementar! ")
                                .arg(complementar ? QStringLiteral("Complementar") : QStringLiteral("Substituto")),
                            true};
    if (complementar && !s.temHistorico)
        return info("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!");
    if (!complementar && s.temHistorico)
        return info(comHistorico);
    if (s.retiradaBanco && s.valorAtualizado > 0)
        return std::nullopt;
    if (complementar)
        return RecusaBoleto{QStringLiteral("Operação não permitida! O título não possui a instrução (") + s.instrucaoCancelamento
                                + QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"),
                            false};
    if (s.retiradaBanco)
        return info("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    return RecusaBoleto{QStringLiteral("Operação não permitida! O título não possui a instrução (") + s.instrucaoCancelamento
                            + QStringLiteral(") de retirada do banco. Por favor verifique!"),
                        false};
}

} // namespace trelm::receivables
