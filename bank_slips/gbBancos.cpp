/*
 * Fills the table of TgbRegistroBancos with pairs of a module name and the function that creates
 * that module. RegistraBancos passes the Criar functions by address and calls none of them, so no
 * module exists when it returns. The lines do not follow the numeric order of the codes. Naming
 * each function here also makes the linker take in its definition, so that a bank's unit cannot
 * drop out unnoticed.
 */
#include "bank_slips/gbBancos.h"

namespace trelm::bank_slips {

// Every bank module, in this order (bank_slips::Registra at start-up).
void RegistraBancos()
{
    // The text and the function are tied together by this line alone. The factories share one
    // type, so a name paired with another bank's function would still compile; keep the three
    // digits equal on both sides. The name is plain text, so leading zeros count: "TgbBanco001" is
    // not "TgbBanco1".
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco707"), &CriarTgbBanco707);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco237"), &CriarTgbBanco237);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco001"), &CriarTgbBanco001);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco004"), &CriarTgbBanco004);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco275"), &CriarTgbBanco275);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco356"), &CriarTgbBanco356);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco033"), &CriarTgbBanco033);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco341"), &CriarTgbBanco341);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco453"), &CriarTgbBanco453);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco422"), &CriarTgbBanco422);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco399"), &CriarTgbBanco399);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco479"), &CriarTgbBanco479);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco409"), &CriarTgbBanco409);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco347"), &CriarTgbBanco347);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco653"), &CriarTgbBanco653);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco745"), &CriarTgbBanco745);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco748"), &CriarTgbBanco748);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco756"), &CriarTgbBanco756);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco104"), &CriarTgbBanco104);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco246"), &CriarTgbBanco246);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco212"), &CriarTgbBanco212);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco643"), &CriarTgbBanco643);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco224"), &CriarTgbBanco224);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco021"), &CriarTgbBanco021);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco604"), &CriarTgbBanco604);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco329"), &CriarTgbBanco329);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco457"), &CriarTgbBanco457);
    TgbRegistroBancos::Registrar(QStringLiteral("TgbBanco094"), &CriarTgbBanco094);
}

} // namespace trelm::bank_slips
