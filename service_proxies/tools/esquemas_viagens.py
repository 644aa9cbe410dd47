#!/usr/bin/env python3
"""Writes the schema files (esquemas/*.json) of the two trip services: the risk-management
monitoring-request service (interface ISMP, WCF data contracts) and the trip-monitoring web
service (interface SiviraFullWebServiceSoap, an ASP.NET service), and their operations into
esquemas/operacoes.json. gera_cpp.py then turns them into C++ like every other module.

Usage: esquemas_viagens.py [ESQUEMAS]   (default: ../esquemas). Run by hand; commit the output.

Field lists: "name type" with a trailing " N" for a nillable element, in wire order. A derived
type lists its base's fields first (the contracts have no inheritance of their own).
Types: string, int, short, long, unsignedByte (all numbers travel as their digits), boolean,
double, decimal, dateTime, anyType, an array "[Item]" or a nested type's name.
"""
import json
import os
import sys

SMP = "ISMP"
VIAGEM = "SiviraFullWebServiceSoap"
NS_VIAGEM = "SiviraFull"

# ---------------------------------------------------------------- risk-management service

M = "ApisulLog.Integracao.Modelo"
PRE = "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"
CH = "ApisulLog.Integracao.Modelo.Chamada"
FI = "ApisulLog.Modelo.Filtro.SMPPlanoViagem"
RM = "ApisulLog.Modelo.Retorno"
RI = "ApisulLog.Integracao.Modelo.Retorno"
RN = "ApisulLog.Negocio.Integracao.Modelo.Retorno"

VEICULO = """ANTT string N; Altura int N; AnoFabricacao short N; AnoModelo short N; Autonomo boolean;
Capacidade int N; Chassi string N; Emblemado boolean; EmitenteCNPJ string N; Frota string N; IdCor short N;
IdPerfil short N; IdTipoClassificacao short; IdTipoCombustivel short N; IdTipoFaturamento unsignedByte N;
IdVeiculo int; Largura int N; Marca string N; Modelo string N; Observacao string N; Placa string N;
Profundidade int N; Rastreadores [RastreadorModeloIntegracao] N; Renavam string N; TipoVeiculo string N;
VelocidadeMedia short N"""
PONTO = """Apelido string N; ApelidoRota string N; CEP string N; CNPJ string N; Cargas [SMPPontoCargaModeloIntegracao] N;
Cidade string N; CodigoIBGECidade int N; Coordenadas [Coordenada] N; Documentos [SMPPontoDocumentoSMPModeloIntegracao] N;
Endereco string N; Estado string N; IdPontoGeografico int N; IdSMPPonto long; IdTipoPontoSMP unsignedByte;
Identificador string N; JanelaFinal dateTime N; JanelaInicial dateTime N; NomeRota string N; Pais string N;
PrevisaoChegada dateTime N; Raio int N; Telefone string N; TempoPermanencia int N"""
RETORNO_MODELO = "MensagensErro [RetornoMensagem] N; TransacaoOk boolean"
RETORNO_MENSAGEM = RETORNO_MODELO + "; MensagensAviso [RetornoMensagem] N; MensagensSucesso [RetornoMensagem] N"


def campos(texto):
    return [c.strip() for c in texto.replace("\n", " ").split(";") if c.strip()]


def sem(texto, fora):
    return "; ".join(c for c in campos(texto) if c.split()[0] not in fora)


def pre_veiculo():
    r = []
    for c in campos(sem(VEICULO, {"IdVeiculo", "Rastreadores", "VelocidadeMedia"})):
        r.append(c if c.endswith(" N") else c + " N")
    return "; ".join(r)


def pre_ponto():
    r = []
    for c in campos(sem(PONTO, {"Documentos", "IdPontoGeografico", "IdSMPPonto"})):
        if c.startswith("Cargas "):
            c = "Cargas [PreSMPPontoCargaModeloIntegracao] N"
        r.append(c)
    return "; ".join(r)


TIPOS_SMP = [
    (M, "BaseModeloIntegracao", ""),
    (M, "SMPModeloIntegracao", """AnoSMP short; CNPJRariridoza string N; CNPJTransportadora string N;
DataInicioViagem dateTime; DocumentoControle string N; IdEmitenteRariridoza int; IdEmitenteTransportadora int;
IdRota int N; IdSMP long; IdTipoOperacao short; Manifesto string N; Motoristas [MotoristaModeloIntegracao] N;
NomeRota string N; NomeSolicitante string N; NumeroSMP int; Observacao string N; Pontos [SMPPontoModeloIntegracao] N;
Rastreadores [RastreadorModeloIntegracao] N; Status string N; Veiculos [VeiculoModeloIntegracao] N"""),
    (M, "ReprogramaSMPModeloIntegracao", """AnoSMP short; NomeRota string N; NumeroSMP int;
Pontos [SMPPontoReprogramacaoModeloIntegracao] N"""),
    (M, "SMPResumidaModeloIntegracao", """CNPJTransportadora string N; DataInicioViagem dateTime;
DocumentoControle string N; Frota string N; NumeroSMP int; Placa string N; Status string N"""),
    (M, "TipoCargaModeloIntegracao", "IdTipoCarga int; TipoCarga string N"),
    (M, "SMPPlanoViagemPontoInteresseModeloIntegracao",
     "Cidade string N; Endereco string N; Identificador string N; Tipo string N; UF string N"),
    (M, "PreSMPCarregamentoModeloIntegracao", """AnoSMP short; CNPJRariridoza string N; CNPJTransportadora string N;
DataInicioCarregamento dateTime; DocumentoControle string N; IdTipoOperacao short; NumeroSMP int;
Pontos [SMPPontoModeloIntegracao] N; Veiculos [VeiculoModeloIntegracao] N"""),
    (M, "SMPPlanoViagemModeloIntegracao", """AnoSMP short; DescricaoRota string N; DocumentoControle string N;
Rariridoza string N; LocalizacaoDestino string N; LocalizacaoOrigem string N; Motoristas [MotoristaModeloIntegracao] N;
NumeroSMP int; ObservacaoSMP string N; OrientacoesGerais string N; Pontos [SMPPontoModeloIntegracao] N;
PontosInteresse [SMPPlanoViagemPontoInteresseModeloIntegracao] N; PrevisaoChegada dateTime; PrevisaoInicio dateTime;
TipoOperacao string N; Transportador string N; Veiculos [VeiculoModeloIntegracao] N"""),
    (M, "SMPPontoCargaModeloIntegracao", """CNPJRemetente string N; IdEmitente int; IdProjeto int; IdSMPPonto long;
IdTipoCarga int; Projeto string N; TipoCarga string N; ValorCarga decimal"""),
    (M, "Coordenada", "Latitude double; Longitude double"),
    (M, "MotoristaModeloIntegracao", """Ativo boolean; DataInclusao dateTime N; IdMotorista int; IdPais int N;
IdTipoDocumento short; IdTipoMotorista short; Nome string N; NumeroDocumento string N; Sobrenome string N"""),
    (M, "RastreadorModeloIntegracao", """EmitenteCNPJ string N; EquipamentoMovel boolean; IdFabricante int;
IdRastreador int; IdTipoComunicacao unsignedByte; Numero string N"""),
    (M, "VeiculoModeloIntegracao", VEICULO),
    (M, "SMPPontoDocumentoSMPModeloIntegracao", """Documento string N; IdTipoDocumentoSMP unsignedByte;
ListDocumentoSMP [SMPPontoDocumentoSMPModeloIntegracao] N; Valor decimal"""),
    (M, "SMPPontoModeloIntegracao", PONTO),
    (M, "SMPPontoReprogramacaoModeloIntegracao", PONTO + "; StatusPonto int"),
    (PRE, "PreSMPModeloIntegracao", """CNPJRariridoza string N; CNPJTransportadora string N; DataInicioViagem dateTime;
DocumentoControle string N; IdTipoOperacao short; Motoristas [PreSMPMotoristaModeloIntegracao] N; NomeRota string N;
Observacao string N; Pontos [PreSMPPontoModeloIntegracao] N; Rastreadores [PreSMPRastreadorModeloIntegracao] N;
Veiculos [PreSMPVeiculoModeloIntegracao] N"""),
    (PRE, "PreSMPMotoristaModeloIntegracao", """IdTipoDocumento short; IdTipoMotorista short; Nome string N;
NumeroDocumento string N; Sobrenome string N"""),
    (PRE, "PreSMPPontoCargaModeloIntegracao", "CNPJRemetente string N; Projeto string N; TipoCarga string N; ValorCarga decimal"),
    (PRE, "PreSMPVeiculoModeloIntegracao", pre_veiculo()),
    (PRE, "PreSMPRastreadorModeloIntegracao", """EmitenteCNPJ string N; EquipamentoMovel boolean; IdFabricante int;
IdTipoComunicacao unsignedByte; Numero string N"""),
    (PRE, "PreSMPPontoModeloIntegracao", pre_ponto()),
    (CH, "BuscaSMPModeloIntegracao", "AnoSMP short; IdSMP long; NumeroSMP int"),
    (CH, "CancelaSMPModeloIntegracao", "AnoSMP short; NumeroSMP int"),
    (CH, "FinalizaSMPModeloIntegracao", "AnoSMP short; NumeroSMP int"),
    (CH, "BuscaTiposCargaModeloIntegracao", "TipoCarga string N"),
    (CH, "BuscaTipoCargaModeloIntegracao", "TipoCarga string N"),
    (CH, "BuscaSMPPlanoViagemModeloIntegracao", "BuscaSMPPlanoViagem [FiltroBuscaSMPPlanoViagem] N"),
    (FI, "FiltroBuscaSMPPlanoViagem", "AnoSMP short; NumeroSMP int"),
    (RM, "RetornoMensagem", "Codigo int; Mensagem string N"),
    (RM, "RetornoModelo", RETORNO_MODELO),
    (RM, "RetornoMensagemModelo", RETORNO_MENSAGEM),
    (RI, "RetornoInsereSMP", RETORNO_MENSAGEM + "; AnoSMP short; IdSMP long; NumeroSMP int"),
    (RI, "RetornoBuscaSMP", RETORNO_MODELO + "; SMP SMPModeloIntegracao N"),
    (RI, "RetornoBuscaListaSMP", RETORNO_MODELO + "; ListaResumidaSMPs [SMPResumidaModeloIntegracao] N"),
    (RI, "RetornoCancelaSMP", RETORNO_MODELO + "; SMPCancelada boolean"),
    (RI, "RetornoInserePontoSMP", RETORNO_MENSAGEM),
    (RI, "RetornoFinalizaSMP", RETORNO_MODELO + "; SMPFinalizada boolean"),
    (RI, "RetornoBuscaTiposCarga", RETORNO_MODELO + "; TiposCarga [TipoCargaModeloIntegracao] N"),
    (RI, "RetornoBuscaTipoCarga", RETORNO_MODELO + "; TipoCarga TipoCargaModeloIntegracao N"),
    (RI, "RetornoBuscaSMPPlanoViagem", RETORNO_MODELO + "; ListaSMPPlanoViagem [SMPPlanoViagemModeloIntegracao] N"),
    (RI, "RetornoAtualizaPreSMPCarregamento", RETORNO_MENSAGEM + "; AnoSMP short; NumeroSMP int"),
    (RI, "RetornoReprogramaSMP", RETORNO_MENSAGEM + "; AnoSMP short; IdSMP long; NumeroSMP int"),
    (RN, "RetornoInserePreSMP", RETORNO_MENSAGEM + "; AnoSMP short; NumeroSMP int"),
]

# (operation, parameter after token (name, type) or None, its namespace, result type, result namespace)
OPERACOES_SMP = [
    ("InsereSMP", ("smp", "SMPModeloIntegracao"), M, "RetornoInsereSMP", RI),
    ("BuscaSMP", ("buscaSMPModeloIntegracao", "BuscaSMPModeloIntegracao"), CH, "RetornoBuscaSMP", RI),
    ("BuscaListaSMP", None, None, "RetornoBuscaListaSMP", RI),
    ("CancelaSMP", ("cancelaSMPModeloIntegracao", "CancelaSMPModeloIntegracao"), CH, "RetornoCancelaSMP", RI),
    ("InserePontoSMP", ("listPontoSMP", "[SMPPontoModeloIntegracao]"), M, "RetornoInserePontoSMP", RI),
    ("FinalizaSMP", ("finalizaSMPModeloIntegracao", "FinalizaSMPModeloIntegracao"), CH, "RetornoFinalizaSMP", RI),
    ("BuscaTiposCarga", ("buscaTiposCargaModeloIntegracao", "BuscaTiposCargaModeloIntegracao"), CH, "RetornoBuscaTiposCarga", RI),
    ("BuscaTipoCarga", ("buscaTipoCargaModeloIntegracao", "BuscaTipoCargaModeloIntegracao"), CH, "RetornoBuscaTipoCarga", RI),
    ("BuscaSMPPlanoViagem", ("buscaSMPPlanoViagem", "BuscaSMPPlanoViagemModeloIntegracao"), CH, "RetornoBuscaSMPPlanoViagem", RI),
    ("AtualizaPreSMPCarregamento", ("preSMPModeloIntegracao", "PreSMPCarregamentoModeloIntegracao"), M,
     "RetornoAtualizaPreSMPCarregamento", RI),
    ("ReprogramaSMP", ("reprogramacaoModeloIntegracao", "ReprogramaSMPModeloIntegracao"), M, "RetornoReprogramaSMP", RI),
    ("InserePreSMP", ("preSMP", "PreSMPModeloIntegracao"), PRE, "RetornoInserePreSMP", RN),
]

# ---------------------------------------------------------------- trip-monitoring service

# Where the contract gives a type and an element the same name, the class holding the fields is
# named with "2" appended and bound to the name without it; the plain-named class derives from
# it, adds nothing and is bound to the plain name too. Both read and write the same elements.
DERIVADA = None
# The array answers of the port, bound twice the same way.
LISTAS_DOIS = {"Anomalia", "NotaEntregue", "RetornoDevolucao"}
DOIS = {"Retorno2", "StatusVeiculo2", "sgrCancelaProgramacaoResult2", "sgrRetornaReservasClienteResult2",
        "ReturnDataset2"}

TIPOS_VIAGEM = [
    ("Viagem", """Identificador string; EstimativaInicio dateTime; EstimativaFim dateTime; IdCliente int N;
IdRariridoza int N; IdUnidade int N; CNPJUnidade string; IdCooperativa int N; IdTransportadora int N;
CodigoOrigem string; Origem string; CodigoDestino string; Destino string; TemperaturaMinima int N;
TemperaturaMaxima int N; Produto string; Observacoes string; Motorista string; Placa string; FoneMotorista string;
Tipo string; Peso decimal N; Valor decimal N; Cubagem decimal N; ViagemPrioritaria int; Entregas [Entrega];
NumeroOrdemCarregamento string; QtdCaixas int; PossuiOrdemEspecial boolean; InicioCarregamento dateTime N;
FimCarregamento dateTime N; InicioPreFrio dateTime N"""),
    ("Entrega", """Sequencia short; Codigo string; Referencia string; Latitude decimal N; Longitude decimal N;
EstimativaInicio dateTime; EstimativaFim dateTime; Peso decimal N; Cubagem decimal N; Valor decimal N;
Endereco string; Bairro string; Cidade string; TipoCliente string; NotasFiscais [NotaFiscal]; QtdCaixas int;
TempoEntrega int N; IniRecebManha string; FimRecebManha string; IniRecebTarde string; FimRecebTarde string"""),
    ("NotaFiscal", """Sequencia short; Numero string; Serie int N; TipoOperacao string; Referencia string;
EstimativaInicio dateTime; EstimativaFim dateTime; Peso decimal N; PesoLiquido decimal N; Cubagem decimal N;
Valor decimal N; Observacoes string; CodigoVendedor string; CodigoPromotor string; CodigoSupervisor string;
CodigoGerente string; IdVendedor string; NomeVendedor string; FoneVendedor string; EmailVendedor string;
NomeSupervisor string; FoneSupervisor string; EmailSupervisor string; IdPromotor string; NomePromotor string;
FonePromotor string; EmailPromotor string; IdGerente string; NomeGerente string; FoneGerente string;
EmailGerente string; Itens [Item]; DivisaoEmpresarial int N; NumeroOrdem string; QtdCaixas int;
OrdemEspecial boolean; NumeroPedido int N"""),
    ("Item", """Sequencia unsignedByte; Codigo string; Descricao string; Unidade string; Quantidade decimal;
ValorUnitario decimal; PesoUnitario decimal; PesoTotalBruto decimal; PesoTotalLiquido decimal;
PesoLiquidoUnitario decimal; CubagemUnitaria decimal; Lote string; ValidoAte dateTime N; FabricadoEm dateTime N;
DiasValidade int"""),
    ("Retorno2", "Id int; Mensagem string; Identificador string"),
    ("Retorno", DERIVADA),
    ("sgrRetornaReservasClienteResult2", "sgrRetornaReservasCliente sgrRetornaReservasCliente"),
    ("ReturnDataset", "schema anyType"),
    ("ReturnDataset2", "schema anyType"),
    ("sgrRetornaReservasCliente", "Table [Table1:Table1]"),
    ("sgrRetornaReservasClienteResult", DERIVADA),
    ("sgrAdicionarProgramacaoResult", "ReturnID int; ReturnDescription string; ReturnDataset ReturnDataset"),
    ("Table1", """CDMONIT string; CDPROGRAMACAO string; NRPLACA string; CARRETA1 string; NRCPFMOT string; DSMOT string;
FLSITUACAO string; DSFLSITUACAO string; CDCIDORIG string; DSNOMECIDORIG string; CDCIDDEST string;
DSNOMECIDDEST string; NRCONTROLEPROGRAMACAO1 string; NRCONTROLEPROGRAMACAO2 string; NRCONTROLEPROGRAMACAO3 string;
NRCONTROLEPROGRAMACAO4 string; NRCONTROLEPROGRAMACAO6 string; DTINCL dateTime; CARACTERISTICAVEICULO string;
DSNOMEDESTINATARIO string; DTPREVORIG dateTime; DTPREVCHEGADA dateTime; DTULTPOS dateTime; PROGRAMADORINCLUSAO string"""),
    ("sgrCancelaProgramacaoResult2", "Codigo int; Mensagem string"),
    ("sgrCancelaProgramacaoResult", DERIVADA),
    ("sgrEditarProgramacaoResult", "ReturnID int; ReturnDescription string; ReturnDataset ReturnDataset2"),
    ("programacao", """nrProgramacao string; cdProduto string; vlPeso decimal N; cdTipoCarga string;
nrCGCCPFLocalCarregamento string; dtPrevIniCarreg dateTime; dtPrevFimCarreg dateTime; dtConfirmacao dateTime;
destinatarios [DestinatarioProgramacao:DestinatarioProgramacao]"""),
    ("DestinatarioProgramacao", """nrCGCCPFLocalDescarga string; dsCliDestino string; cdCidDestino string;
dtPrevChegada dateTime; cdProdutoDestinatario string; vlProdutoDestinatario decimal N; nrControleProgramacao1 string;
Observacao string; flTrocaNota string"""),
    ("Anomalia", """TipoRetorno int; SenhaControle string; CodigoMotivo string; Motivo string; IdSetor int; Setor string;
IdArea int; Area string; Observacao string; IdUsuario int; IdOperador int; LoginUsuario string; Operador string;
NumeroViagem string; CNPJUnidade string; NumeroNF string; SerieNF string; Placa string; IdViagem int;
DevolucaoContabil boolean; ItensDevolvidos [ItemAnomalia:ItemAnomalia]"""),
    ("CoordenadaRoteiro", "Latitude decimal; Longitude decimal; Orderm int"),
    ("Indicadores", """TripId int; EfetividadeNF decimal; Devolucao decimal; Reentrega decimal; ViagensAprovadasFrio decimal;
Homologacao decimal; Largada decimal; Motivo string"""),
    ("RoteiroViagem", "Identificador string; Placa string; Coordenadas [CoordenadaRoteiro:CoordenadaRoteiro]; Observacoes string"),
    ("ViagemPlanejada", """Id int; Identificador string; DataCriacao dateTime; DataEstimada dateTime; CodigoRota string;
IdVeiculo int; PesoTotal decimal; PesoLiquidoTotal decimal; CubagemTotal decimal; ValorTotal decimal; QtdCaixas int;
QtdEntregas int; DataConfirmacao dateTime N; Observacoes string; IdRariridoza int N; IdUnidade int N;
IdCooperativa int N; IdTransportadora int N; Status int; Placa string; CNPJUnidade string; OrdemEmbarque string;
Doca string; Entregas [EntregaPlanejada:EntregaPlanejada]"""),
    ("EntregaPlanejada", """Id int; DataCriacao dateTime; CodigoCliente string; IdReferencia int; PesoTotal decimal;
PesoLiquidoTotal decimal; CubagemTotal decimal; ValorTotal decimal; QtdCaixas int; Sequencia int; Observacoes string;
Status int; EstimativaInicio dateTime; EstimativaFim dateTime"""),
    ("StatusVeiculo2", "Placa string; Status string; CodigoStatus int"),
    ("StatusVeiculo", DERIVADA),
    ("ItemAnomalia", """Codigo string; QtdeDevolvida decimal N; PesoBrutoDevolvido decimal N; PesoLiquidoDevolvido decimal N;
NFDevolucao string; SerieNFDevolucao string; CodigoMotivo string; Motivo string; IdSetor int; Setor string;
IdArea int; Area string"""),
    ("NotaEntregue", """Identificador string; IdViagem int; Placa string; NotaFiscal string; Serie int; InicioEntrega dateTime;
ConclusaoEntrega dateTime; EntregaManual boolean; IdOperador int; Operador string"""),
    ("Pessoa", "Cargo string; Celular string; Codigo string; Email string; Fone string; Nome string"),
    ("Motorista", """Apelido string; Nome string; Endereco string; Complemento string; Cep string; Cidade string;
Estado string; RG string; CPF string; CNH string; Categoria string; TelefoneCasa string; Celular string; Email string;
DataAdmissao dateTime N; DataDemissao dateTime N; Ativo boolean; LicencaMotoristaVencimento dateTime N;
DataLicenca dateTime N; NomePai string; NomeMae string; TempoServico int; DataValidadeCNH dateTime N;
TelefoneTrabalho string"""),
    ("RetornoDevolucao", """TipoRetorno int; SenhaControle string; CodigoMotivo string; Motivo string; NumeroViagem string;
CNPJUnidade string; NumeroNF string; Placa string; IdViagem int; ItensDevolvidos [ItemDevolucao:ItemDevolucao]"""),
    ("ItemDevolucao", """Codigo string; QtdeDevolvida decimal N; ValorDevolvido decimal N; PesoBrutoDevolvido decimal N;
PesoLiquidoDevolvido decimal N; CubagemDevolida decimal N; NFDevolucao string; SerieNFDevolucao string"""),
    ("Cliente", """Latitude decimal; Longitude decimal; Nome string; Cidade string; Codigo string; Endereco string;
Email string; Telefone string; Cep string; Bairro string"""),
    ("Transportadora", """Nome string; NomeFantasia string; CNPJ string; Endereco string; Complemento string; CEP string;
Cidade string; Estado string; Fone string; Fax string; Celular string; Fone2 string; Email string; Skype string;
Email2 string; EmailsPanico string; Observacoes string; Website string; Unidade boolean; Cooperativa boolean"""),
    ("Produto", "Codigo string; Descricao string; Peso decimal N; Cubagem decimal N; Valor decimal N; Unidade string; Status int"),
]

# The SOAP port's operations: (name, parameters after Login and Senha, result type or None).
OPERACOES_VIAGEM = [
    ("sgrImportarProgramacao", "CNPJUnidade string; IdUnidade int; programacao programacao", "sgrAdicionarProgramacaoResult"),
    ("sgrAdicionarProgramacao", "CNPJUnidade string; IdUnidade int; programacao programacao", "sgrAdicionarProgramacaoResult"),
    ("sgrCancelaProgramacao", """CNPJUnidade string; IdUnidade int; cdProgramacao string; cdMotivoCancelaProg string;
dsDetalhamentoCancela string; dsEmail string""", "sgrCancelaProgramacaoResult2"),
    ("sgrEditarProgramacao", "CNPJUnidade string; IdUnidade int; programacao programacao", "sgrEditarProgramacaoResult"),
    ("sgrRetornaReservasCliente", "CNPJUnidade string; IdUnidade int; dtInicial dateTime; dtFinal dateTime",
     "sgrRetornaReservasClienteResult2"),
    ("Autenticar", "", "Retorno2"),
    ("ImportarViagem", "Viagem Viagem", "Retorno2"),
    ("ImportarVendedor", "Vendedor Pessoa", "Retorno2"),
    ("ImportarGerente", "Gerente Pessoa", "Retorno2"),
    ("ImportarSupervisor", "Supervisor Pessoa", "Retorno2"),
    ("ImportarPromotor", "Promotor Pessoa", "Retorno2"),
    ("ImportarMotorista", "Motorista Motorista", "Retorno2"),
    ("GravarLog", "Texto string; Arquivo string", None),
    ("ImportarCliente", "Cliente Cliente", "Retorno2"),
    ("ImportarTransportadora", "Transportadora Transportadora", "Retorno2"),
    ("ImportarProduto", "Produto Produto", "Retorno2"),
    ("RetornarViagemDevolucao", "CNPJEmissor string; viagemFechadas boolean; viagensCanceladas boolean; periodoHoras int",
     "[RetornoDevolucao]"),
    ("CancelarViagem", "IdViagem int; Identificador string; Cnpj string; Anomalia string", "Retorno2"),
    ("ConsultaIndicadores", """IdUnidade int; TipoRetorno string; CNPJTransportadora string; InicioPeriodo dateTime;
FimPeriodo dateTime""", "[Indicadores]"),
    ("ImportarRoteiroViagem", "Roteiro RoteiroViagem", "Retorno2"),
    ("RetornarAnomalias", "CNPJEmissor string; viagemFechadas boolean; viagensCanceladas boolean; periodoHoras int",
     "[Anomalia]"),
    ("RetornarNFsEntregues", "CNPJEmissor string; viagemFechadas boolean; periodoHoras int", "[NotaEntregue]"),
    ("RetornarStatusVeiculo", "Placa string", "StatusVeiculo2"),
    ("ConsultarPlacaDisponivel", "Placa string", "StatusVeiculo2"),
    ("ImportarViagemFaturada", "Viagem Viagem", "Retorno2"),
    ("ImportarViagemPlanejada", "ViagemPlanejada ViagemPlanejada", "Retorno2"),
    ("CancelarViagemPlanejada", "IdViagem int; Identificador string; Anomalia string", "Retorno2"),
]

NUMEROS = {"int", "short", "long", "unsignedByte"}
SIMPLES = {"string": "string", "int": "int", "short": "int", "unsignedByte": "int", "long": "long",
           "boolean": "boolean", "double": "double", "decimal": "decimal", "dateTime": "dateTime", "anyType": "anyType"}


class Esquemas:
    def __init__(self, interface):
        self.interface = interface
        self.onde = {}    # type name -> namespace key
        self.tipos = {}   # namespace key -> [type]
        self.listas = {}  # (ns, item) -> list name

    def tipo(self, texto):
        """The schema type of a field type text."""
        if texto.startswith("["):
            item, _, elemento = texto[1:-1].partition(":")
            ns = self.onde[item]
            self.listas.setdefault((ns, item), "ArrayOf" + item)
            return {"kind": "list", "item": {"kind": "contract", "ns": ns, "name": item}, "itemElement": elemento or item}
        if texto in SIMPLES:
            return {"kind": SIMPLES[texto]}
        return {"kind": "contract", "ns": self.onde[texto], "name": texto}

    def contrato(self, ns, nome, texto, obrigatorios):
        if texto is DERIVADA:
            # The plain-named class: the fields and wire form of its "2" base.
            base = next(t for t in self.tipos[ns] if t.get("class") == nome + "2")
            self.tipos[ns].append(dict(base, name=nome, **{"class": nome, "derives": nome + "2"}))
            return
        els = []
        for c in campos(texto):
            partes = c.split()
            nillable = len(partes) == 3 and partes[2] == "N"
            flags = []
            if obrigatorios and (partes[1] in NUMEROS or partes[1] == "boolean"):
                flags.append("required")  # always written, never nil
            elif nillable:
                flags.append("nillable")
            els.append({"name": partes[0], "type": self.tipo(partes[1]), "flags": flags})
        t = {"kind": "contract", "name": nome, "globalElement": False, "modules": [self.interface], "elements": els}
        if nome in DOIS:
            t["name"], t["class"] = nome[:-1], nome  # bound to the XML name without the "2"
        self.tipos.setdefault(ns, []).append(t)

    def fecha(self):
        """The list types, each after the contracts of its namespace."""
        for (ns, item), nome in sorted(self.listas.items()):
            t = {"kind": "list", "name": nome, "item": {"kind": "contract", "ns": ns, "name": item},
                 "itemElement": item, "modules": [self.interface]}
            if item in LISTAS_DOIS:
                self.tipos[ns].append(dict(t, **{"class": nome + "2"}))  # what the port answers
            self.tipos[ns].append(t)


def registro(elemento, ns, item, flags):
    return {"element": elemento, "ns": ns, "item": item, "flags": flags}


def main():
    aqui = os.path.dirname(os.path.abspath(__file__))
    destino = sys.argv[1] if len(sys.argv) > 1 else os.path.join(aqui, "..", "esquemas")

    smp = Esquemas(SMP)
    for ns, nome, _ in TIPOS_SMP:
        smp.onde[nome] = ns
    for ns, nome, texto in TIPOS_SMP:
        smp.contrato(ns, nome, texto, obrigatorios=False)
    smp.fecha()

    viagem = Esquemas(VIAGEM)
    for nome, _ in TIPOS_VIAGEM:
        viagem.onde[nome] = NS_VIAGEM
    for nome, texto in TIPOS_VIAGEM:
        viagem.contrato(NS_VIAGEM, nome, texto, obrigatorios=True)
    for _, _, r in OPERACOES_VIAGEM:
        if r and r.startswith("["):
            viagem.tipo(r)
    viagem.fecha()

    for esq in (smp, viagem):
        for ns, tipos in esq.tipos.items():
            with open(os.path.join(destino, ns.replace(".", "_") + ".json"), "w", encoding="utf-8") as f:
                f.write('{"namespace": %s, "clr": %s, "types": [\n' % (json.dumps(ns), json.dumps(ns if esq is smp else None)))
                f.write(",\n".join(" " + json.dumps(t, ensure_ascii=False) for t in tipos))
                f.write("\n]}\n")

    def lista(esq, item, dois=False):
        ns = esq.onde[item]
        nome = "ArrayOf" + item + ("2" if dois else "")
        return {"kind": "list", "ns": ns, "name": nome, "item": {"kind": "contract", "ns": ns, "name": item}}

    ops_smp = []
    for nome, parametro, ns, resultado, nsr in OPERACOES_SMP:
        ps = [{"name": "token", "type": {"kind": "int"}, "direction": "in", "registration": None}]
        if parametro:
            pn, pt = parametro
            if pt.startswith("["):
                item = pt[1:-1]
                ps.append({"name": pn, "type": lista(smp, item), "direction": "in",
                           "registration": registro(None, ns, item, ["nillable"])})
                ps.append({"name": "idSMP", "type": {"kind": "long"}, "direction": "in", "registration": None})
            else:
                ps.append({"name": pn, "type": {"kind": "contract", "ns": smp.onde[pt], "name": pt}, "direction": "in",
                           "registration": registro(None, ns, None, ["nillable"])})
        ops_smp.append({"name": nome, "parameters": ps,
                        "result": {"type": {"kind": "contract", "ns": smp.onde[resultado], "name": resultado},
                                   "registration": registro(nome + "Result", nsr, None, ["optional", "nillable"])}})

    ops_viagem = []
    for nome, texto, resultado in OPERACOES_VIAGEM:
        ps = [{"name": "Login", "type": {"kind": "string"}, "direction": "in", "registration": None},
              {"name": "Senha", "type": {"kind": "string"}, "direction": "in", "registration": None}]
        for c in campos(texto):
            pn, pt = c.split()
            t = viagem.tipo(pt)
            ps.append({"name": pn, "type": t, "direction": "in", "registration": None})
        r = None
        if resultado:
            if resultado.startswith("["):
                t = lista(viagem, resultado[1:-1], resultado[1:-1] in LISTAS_DOIS)
            else:
                t = viagem.tipo(resultado)
            r = {"type": t, "registration": None}
        ops_viagem.append({"name": nome, "parameters": ps, "result": r})

    caminho = os.path.join(destino, "operacoes.json")
    with open(caminho, encoding="utf-8") as f:
        todas = json.load(f)
    todas[SMP] = ops_smp
    todas[VIAGEM] = ops_viagem
    with open(caminho, "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(" %s: [\n%s\n ]" % (json.dumps(k), ",\n".join(
            "  " + json.dumps(op, ensure_ascii=False) for op in v)) for k, v in todas.items()) + "\n}\n")

    caminho = os.path.join(destino, "ordem.json")
    with open(caminho, encoding="utf-8") as f:
        ordem = json.load(f)
    for ns in [M, PRE, CH, FI, RM, RI, RN, NS_VIAGEM]:
        if ns not in ordem:
            ordem.append(ns)
    with open(caminho, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join(" " + json.dumps(n) for n in ordem) + "\n]\n")


if __name__ == "__main__":
    main()
