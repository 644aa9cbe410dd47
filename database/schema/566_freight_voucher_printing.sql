-- Printing of the freight vouchers of a trip's CT-e and of the trip's fuel orders: the log of
-- every printing with its sequence, the users allowed to print a valid second copy, the carrier
-- setting that removes the voucher's header, and the trip, driver and vehicle data the two
-- papers show.

create sequence if not exists trelm_fis.sq_cte_carta_frete_emissao;

-- Users whose reprint of a voucher may be a valid copy (recorded) rather than a draft.
create table if not exists trelm_fis.parametros_usuario_2via (
  usuario varchar(30) not null primary key
);

-- 1: the voucher is printed without its header (logos, emitter blocks, copy captions) unless it
-- carries a CIOT registration. Read on the row of the carrier (sequencial_transportadora).
alter table trelm_ven.parametros add column if not exists retirar_cabecalho_carta_frete numeric(1);

-- The voucher's deductions on the trip order.
alter table trelm_fis.cte_viagem_pedido
  add column if not exists valor_seguro_carta_frete numeric(15,2),
  add column if not exists valor_pedagio_carta_frete numeric(15,2),
  add column if not exists valor_inss_subcontratado numeric(15,2),
  add column if not exists valor_sest_senat_subcontratado numeric(15,2),
  add column if not exists valor_irrf_subcontratado numeric(15,2);

-- The trip's vehicles (up to four, the first one drawing and fuelling) and its fleet manager.
alter table trelm_fis.cte_viagem
  add column if not exists codigo_veiculo1 numeric(15),
  add column if not exists codigo_veiculo2 numeric(15),
  add column if not exists codigo_veiculo3 numeric(15),
  add column if not exists codigo_veiculo4 numeric(15),
  add column if not exists codigo_gerente numeric(15);

create table if not exists trelm_fro.equipamento (
  codigo_equipamento numeric(15) not null primary key
);
alter table trelm_fro.equipamento
  add column if not exists descricao_equipamento varchar(200),
  add column if not exists cidade_placa varchar(100),
  add column if not exists codigo_material_combustivel numeric(15);

-- The trip's drivers; the one with the lowest key signs the fuel orders.
create table if not exists trelm_fis.cte_viagem_motorista (
  id_cte_viagem_motorista numeric(15) not null primary key,
  id_cte_viagem numeric(15) not null,
  codigo_funcionario numeric(15) not null
);
create index if not exists ix_cte_viagem_motorista_viagem on trelm_fis.cte_viagem_motorista (id_cte_viagem);

-- A CT-e driver who is an employee: licence, PIS and, through the employee's entity, the
-- identity document, phone, city and state.
alter table trelm_fis.cte_motorista add column if not exists codigo_funcionario numeric(15);
alter table trelm_rh.funcionario
  add column if not exists numero_cnh varchar(20),
  add column if not exists validade_cnh date,
  add column if not exists numero_pis varchar(20);

-- The fuel station of a fuel order and its note for the attendant.
alter table trelm_fis.cte_viagem_abastecimento
  add column if not exists codigo_fornecedor numeric(15),
  add column if not exists observacao varchar(400);

-- The district of the trip emitter's address line on the fuel orders.
alter table trelm_ven.entidade add column if not exists bairro varchar(200);
