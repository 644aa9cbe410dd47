-- Settling receivables by pre-dated cheques: the cheques of a settlement (TRELM_FIN.CHEQUE_PRE),
-- one cheque receipt per receivable (TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE, counted by the balance
-- rule) and one link per receipt and cheque. The receipt's key has two names (the history tab
-- reads SEQUENCIAL_RECEBIMENTO_CHEQUE, the settlement writes ID_RECEBIMENTO_TITULO_CHEQUE):
-- a trigger keeps them equal, in the receipts and in the links.

alter table trelm_fin.cheque_pre
  add column if not exists codigo_empresa numeric(15),
  add column if not exists codigo_empresa_local numeric(15),
  add column if not exists codigo_cliente numeric(15),
  add column if not exists codigo_representante numeric(15),
  add column if not exists codigo_agencia varchar(10),
  add column if not exists sequencial_agencia numeric(15),
  add column if not exists numero_conta varchar(20),
  add column if not exists codigo_barra varchar(60),
  add column if not exists cpf varchar(20),
  add column if not exists tipo_pessoa varchar(1),
  add column if not exists data date,
  add column if not exists vencimento date,
  add column if not exists vencimento_original date,
  add column if not exists data_devolucao date,
  add column if not exists acrescimo numeric,
  add column if not exists desconto numeric,
  add column if not exists codigo_tipo_baixa numeric(15),
  add column if not exists codigo_empenho numeric(15),
  add column if not exists portador varchar(100),
  add column if not exists numero_cobranca numeric(15),
  add column if not exists sequencial_cobranca numeric(15),
  add column if not exists sequencial_conta_corrente numeric(15),
  add column if not exists sequencial_especie_titulo numeric(15);
create sequence if not exists trelm_fin.sq_cheque_pre;
create index if not exists ix_cheque_pre_data on trelm_fin.cheque_pre (data);

alter table trelm_fin.recebimento_titulo_cheque
  add column if not exists id_recebimento_titulo_cheque numeric(15),
  add column if not exists valor_liquido numeric,
  add column if not exists acrescimo1 numeric,
  add column if not exists acrescimo2 numeric,
  add column if not exists desconto1 numeric,
  add column if not exists desconto2 numeric,
  add column if not exists conta_acrescimo1 numeric(15),
  add column if not exists conta_acrescimo2 numeric(15),
  add column if not exists conta_desconto1 numeric(15),
  add column if not exists conta_desconto2 numeric(15);
create sequence if not exists trelm_fin.sq_recebimento_titulo_cheque;

alter table trelm_fin.link_recebimento_cheque
  add column if not exists id_link_recebimento_cheque numeric(15),
  add column if not exists id_recebimento_titulo_cheque numeric(15);
create sequence if not exists trelm_fin.sq_link_recebimento_cheque;
create index if not exists ix_link_recebimento_cheque_cheque on trelm_fin.link_recebimento_cheque (sequencial_cheque_pre);

create or replace function trelm_fin.recebimento_cheque_chave() returns trigger
  language plpgsql as $$
begin
  new.id_recebimento_titulo_cheque := coalesce(new.id_recebimento_titulo_cheque, new.sequencial_recebimento_cheque);
  new.sequencial_recebimento_cheque := coalesce(new.sequencial_recebimento_cheque, new.id_recebimento_titulo_cheque);
  return new;
end
$$;
drop trigger if exists trg_recebimento_titulo_cheque_chave on trelm_fin.recebimento_titulo_cheque;
create trigger trg_recebimento_titulo_cheque_chave before insert or update on trelm_fin.recebimento_titulo_cheque
  for each row execute function trelm_fin.recebimento_cheque_chave();
drop trigger if exists trg_link_recebimento_cheque_chave on trelm_fin.link_recebimento_cheque;
create trigger trg_link_recebimento_cheque_chave before insert or update on trelm_fin.link_recebimento_cheque
  for each row execute function trelm_fin.recebimento_cheque_chave();

-- The cheques with the names the settlement shows beside them and what their receipts settled.
create or replace view trelm_fin.v_cheque_pre as
select c.sequencial_cheque_pre, c.sequencial_cobranca, c.codigo_cliente, c.codigo_empenho, c.codigo_tipo_baixa,
       c.codigo_banco, c.codigo_agencia, c.numero_conta, c.numero_cheque, c.tipo_pessoa, c.cpf, c.valor, c.data,
       c.vencimento_original, c.vencimento, c.data_devolucao, c.numero_cobranca, c.acrescimo, c.desconto,
       c.codigo_empresa, c.sequencial_agencia, c.portador, c.codigo_representante, c.codigo_empresa_local,
       c.sequencial_conta_corrente, c.sequencial_especie_titulo, c.codigo_barra,
       b.nome as banco, e.descricao as empenho, s.descricao as descricao_especie, s.codigo_especie,
       cl.razao_social as cliente,
       (select coalesce(sum(r.valor_liquido), 0)
          from trelm_fin.link_recebimento_cheque l
          join trelm_fin.recebimento_titulo_cheque r on r.sequencial_recebimento_cheque = l.sequencial_recebimento_cheque
         where l.sequencial_cheque_pre = c.sequencial_cheque_pre) as valor_baixado
  from trelm_fin.cheque_pre c
  left join trelm_fin.banco b on b.codigo_banco = c.codigo_banco
  left join trelm_ger.empenho e on e.codigo_empenho = c.codigo_empenho
  left join trelm_fin.especie_titulo s on s.sequencial_especie_titulo = c.sequencial_especie_titulo
  left join trelm_fin.cliente cl on cl.codigo_cliente = c.codigo_cliente;
grant select on trelm_fin.v_cheque_pre to trelm_user;
