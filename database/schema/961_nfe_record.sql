-- The NF-e record of the notes the company issues, kept in step with its source while it is not
-- transmitted (TRELM_NFE.PKG_NOTA_FISCAL.GERAR_NFE builds it):
-- 1. the settlement's own incoming invoice: its record is created when the settlement points to
--    it (database/schema/280_settlement_payables.sql) and follows the invoice's cattle items;
-- 2. a manual outgoing note of an NF-e species of a company that issues NF-e: its record is
--    created or rebuilt when the note is closed for emission ("G") or marked issued ("I"); a note
--    reopened or deleted takes its untransmitted record with it (the next close builds a new one).
-- A manual note also takes its recipient's state when it names none.

-- The record items the database makes are numbered from 10,000,001 on, clear of the ids of items
-- written by hand or brought in from elsewhere.
select setval('trelm_nfe.sq_item_nota', greatest(10000000, (select last_value from trelm_nfe.sq_item_nota)));

create or replace function trelm_pec.item_especie_nota_nfe() returns trigger
language plpgsql as $$
declare
  v_nota numeric := coalesce(new.sequencial_nota_entrada, old.sequencial_nota_entrada);
  v_origem varchar;
begin
  select f.origem into v_origem
    from trelm_mat.nota_entrada n
    join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal
   where n.sequencial_nota_entrada = v_nota and f.situacao = 'D' and coalesce(f.emitente, 0) = 0;
  if v_origem in ('NE', 'FE', 'FEA') then
    call trelm_nfe__pkg_nota_fiscal.gerar_nfe(v_nota, v_origem, 0);
  end if;
  return null;
end $$;

create trigger item_especie_nota_nfe after insert or update or delete on trelm_pec.item_especie_nota
  for each row execute function trelm_pec.item_especie_nota_nfe();

-- Whether a manual note goes out as an NF-e of its company.
create or replace function trelm_mat.nota_saida_emite_nfe(n trelm_mat.nota_saida) returns boolean
language sql stable as $$
  select upper(coalesce(n.especie, '')) = 'NFE'
         and coalesce((select p.utiliza_nfe from trelm_ven.parametros p where p.codigo_empresa = n.codigo_empresa), 0) = 1
$$;

create or replace function trelm_mat.nota_saida_nfe() returns trigger
language plpgsql as $$
begin
  if tg_op = 'DELETE' then
    perform trelm_nfe__pkg_nota_fiscal.descarta_registro(old.id_nota_fiscal);
    return old;
  end if;
  if new.origem is distinct from 'M' or not trelm_mat.nota_saida_emite_nfe(new) then
    return new;
  end if;
  if new.situacao in ('G', 'I') and old.situacao is distinct from new.situacao then
    call trelm_nfe__pkg_nota_fiscal.gerar_nfe(new.sequencial_nota_saida, 'A', 0);
  elsif old.situacao in ('G', 'I') and coalesce(new.situacao, 'P') = 'P'
        and trelm_nfe__pkg_nota_fiscal.descarta_registro(new.id_nota_fiscal) then
    update trelm_mat.nota_saida n set id_nota_fiscal = null where n.sequencial_nota_saida = new.sequencial_nota_saida;
  end if;
  return new;
end $$;

create trigger nota_saida_nfe after update of situacao on trelm_mat.nota_saida
  for each row execute function trelm_mat.nota_saida_nfe();
create trigger nota_saida_nfe_exclusao before delete on trelm_mat.nota_saida
  for each row execute function trelm_mat.nota_saida_nfe();

-- The state a note goes to (TRELM_MAT.NOTA_SAIDA.UF, what the lines' nature checks and the CFOP
-- of the ICMS group read): the recipient's, unless the note names its own.
create or replace function trelm_mat.uf_destinatario(p_codigo_cliente numeric, p_codigo_fornecedor numeric) returns varchar
language sql stable as $$
  select coalesce(
    (select coalesce(c.uf, c.estado, e.uf) from trelm_fin.cliente c
       left join trelm_ven.entidade e on e.id_entidade = c.id_entidade
      where c.codigo_cliente = p_codigo_cliente),
    (select coalesce(f.uf, e.uf) from trelm_mat.fornecedor f
       left join trelm_ven.entidade e on e.id_entidade = f.id_entidade
      where f.codigo_fornecedor = p_codigo_fornecedor))
$$;

create or replace function trelm_mat.nota_saida_uf() returns trigger
language plpgsql as $$
begin
  -- A state the note took from its former recipient follows the new one.
  if new.uf is null
     or (tg_op = 'UPDATE' and new.uf is not distinct from old.uf
         and (new.codigo_cliente, new.codigo_fornecedor) is distinct from (old.codigo_cliente, old.codigo_fornecedor)
         and old.uf is not distinct from trelm_mat.uf_destinatario(old.codigo_cliente, old.codigo_fornecedor)) then
    new.uf := coalesce(trelm_mat.uf_destinatario(new.codigo_cliente, new.codigo_fornecedor), new.uf);
  end if;
  return new;
end $$;

create trigger nota_saida_uf before insert or update of uf, codigo_cliente, codigo_fornecedor on trelm_mat.nota_saida
  for each row execute function trelm_mat.nota_saida_uf();
