/*
 * Declares the one call that registers the bank modules and the factories it hands over. A factory
 * returns its module as a unique_ptr to TgbBancoModulo, so the caller owns the object and needs no
 * header of the concrete bank.
 */
#pragma once

#include "bank_slips/gbBancoModulo.h"

#include <memory>

// The bank modules of the slip engine, one unit per bank (gbCobNNN.cpp).
namespace trelm::bank_slips {

// Registers every bank module above in the engine's table (called by bank_slips::Registra).
void RegistraBancos();

// The same signature throughout lets RegistraBancos pass them as one kind of pointer. A further
// bank needs its declaration here, the definition, and a line in RegistraBancos; without that line
// it still builds but is not registered there.
std::unique_ptr<TgbBancoModulo> CriarTgbBanco001();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco004();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco021();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco033();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco094();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco104();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco212();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco224();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco237();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco246();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco275();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco329();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco341();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco347();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco356();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco399();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco409();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco422();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco453();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco457();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco479();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco604();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco643();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco653();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco707();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco745();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco748();
std::unique_ptr<TgbBancoModulo> CriarTgbBanco756();

} // namespace trelm::bank_slips
