#include "payment_methods/BancosFavorecido.h"

namespace trelm::payment_methods {

const std::vector<BancoCredito>& BancosCredito()
{
    using R = RegraBanco;
    static const std::vector<BancoCredito> t{
        {QStringLiteral("DBEdit19"), QStringLiteral("SpeedButton2"), R::RefrescaNome},
        {QStringLiteral("DBEdit26"), QStringLiteral("SpeedButton3"), R::Nenhuma},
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
    const auto b = [](const char* edit, const char* tipo, bool checa, bool ignora) {
        const QString e = QLatin1String(edit);
        return BancoTitulo{e, e + QStringLiteral("_Pesquisa"), e + QStringLiteral("_Nome"), QLatin1String(tipo), checa,
                           ignora};
    };
    static const std::vector<BancoTitulo> t{b("edBanco", "dbtTipoCodBar", false, true),
                                            b("DBEdit13", "dbtTipoCodBarHSBC", false, true),
                                            b("dbtCodBancoFornBB", "dbtTipoCodBarBB", false, true),
                                            b("dbtCodBancoFornReal", "dbtTipoCodBarReal", false, true),
                                            b("dbtCodBancoFornUnb", "dbtTipoCodBarUnb", false, true),
                                            b("dbtCodBancoFornCtb", "dbtTipoCodBarCtb", false, true),
                                            b("dbtCodBancoFornItau", "dbtTipoCodBarItau", false, true),
                                            b("dbtCodBancoFornSantander", "dbtTipoCodBarSantander", false, true),
                                            b("dbtCodBancoFornBradesco", "dbtTipoCodBarBradesco", true, true),
                                            b("DBEdtCodBancoFornSicoob", "DBEdTipoCodBarSicoob", false, false),
                                            b("edtSofisaBancoFornecedorTT", "edtSofisaTipoCodBarraTT", false, false),
                                            b("edtBanrisulBancoFornecedorTT", "edtBanrisulTipoCodBarraTT", false, false),
                                            b("edtSafraBancoFornecedorTT", "edtSafraTipoCodBarraTT", false, false)};
    return t;
}

} // namespace trelm::payment_methods
