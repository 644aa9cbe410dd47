#include "payment_methods/BancosFavorecido.h"

namespace trelm::payment_methods {

const std::vector<BancoCredito>& BancosCredito()
{
    using R = RegraBanco;
    static const std::vector<BancoCredito> t{
        {QStringLiteral("DBEdit19"), QStringLiteral("SpeedButton2"), R::RefrescaNome},
        {QStringLiteral("DBEdit26"), QStringLiteral("SpeedButton3"), R::Nenhuma},
        {QStringLiteral("TabSheet_ChequeOp_Banco"), QStringLiteral("TabSheet_ChequeOp_PesquisaBanco"), R::RefrescaNome},
        {QStringLiteral("DBEdit115"), QStringLiteral("SpeedButton4"), R::RefrescaNomeDDA},
        {QStringLiteral("DBEdit6"), QStringLiteral("SpeedButton8"), R::RefrescaHsbc},
        {QStringLiteral("dbeCodBancoForn"), QStringLiteral("psqBancoBB1"), R::RefrescaBB},
        {QStringLiteral("dbeCodBancoFornReal"), QStringLiteral("psqBancoReal1"), R::RefrescaOuLimpa},
        {QStringLiteral("dbeCodBancoFornUnb"), QStringLiteral("psqBancoUnb1"), R::RefrescaOuLimpa},
        {QStringLiteral("dbeCodBancoFornCtb"), QStringLiteral("psqBancoCtb1"), R::RefrescaOuLimpa},
        {QStringLiteral("dbeCodBancoFornItau"), QStringLiteral("psqBancoItau1"), R::RefrescaOuLimpa},
        {QStringLiteral("dbeCodBancoFornSantander"), QStringLiteral("psqBancoSantander1"), R::RefrescaOuLimpa},
        {QStringLiteral("dbeCodBancoFornBradesco"), QStringLiteral("psqBancoBradesco"), R::ChecaNome},
        {QStringLiteral("DBEdit156"), QStringLiteral("SpeedButton29"), R::Valida},
        {QStringLiteral("edtSofisaBancoFornecedor"), QStringLiteral("btnSofisaBancoFornecedor"), R::Valida},
        {QStringLiteral("edtBanrisulBancoFornecedor"), QStringLiteral("btnBanrisulBancoFornecedor"), R::Valida},
        {QStringLiteral("edtSafraBancoFornecedor"), QStringLiteral("btnSafraBancoFornecedor"), R::Valida}};
    return t;
}

const std::vector<BancoTitulo>& BancosTitulo()
{
    const auto b = [](const char* edit, const char* pesquisa, const char* rotulo, const char* tipo, bool checa,
                      bool ignora) {
        return BancoTitulo{QLatin1String(edit), QLatin1String(pesquisa), QLatin1String(rotulo), QLatin1String(tipo),
                           checa, ignora};
    };
    static const std::vector<BancoTitulo> t{
        b("edBanco", "B_Banco_Pagfor", "lbbanco", "dbtTipoCodBar", false, true),
        b("DBEdit13", "SpeedButton10", "Label21", "dbtTipoCodBarHSBC", false, true),
        b("dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "dbtTipoCodBarBB", false, true),
        b("dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "dbtTipoCodBarReal", false, true),
        b("dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb", false, true),
        b("dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb", false, true),
        b("dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "dbtTipoCodBarItau", false, true),
        b("dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander", "dbtTipoCodBarSantander", false, true),
        b("dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco", "dbtTipoCodBarBradesco", true, true),
        b("DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", false, false),
        b("edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", false, false),
        b("edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", false,
          false),
        b("edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT", false, false)};
    return t;
}

} // namespace trelm::payment_methods
