-- What the database does on its own when the settlement's rows are written.
--
-- 1. Each payment line of a settlement (TRELM_PEC.ACERTO_FORMA_PAGAMENTO) of situation "C" has
--    its payable (TRELM_FIN.TITULO_PAGAR, origin "M"): created when the line is inserted, its key
--    written back into the line's SEQUENCIAL_TITULO_PAGAR; kept in step with the line's value,
--    due date, title species and commitment; deleted with the line (or when the line leaves
--    situation "C"). Nothing of this runs while the session is in replication mode
--    (TRELM.PKG_RPL).
-- 2. A written-off payable (DATA_BAIXA set) is never deleted nor changed through its line: the
--    database refuses the statement.
-- 3. The settlement's own incoming invoice (TRELM_PEC.ACERTO.SEQUENCIAL_NOTA_ENTRADA) has a
--    settlement-invoice row of kind "F" and an electronic-document row (TRELM_NFE.NOTA_FISCAL) in
--    situation "D" (TRELM_NFE.PKG_NOTA_FISCAL.GERAR_NFE), both created when the settlement points
--    to the invoice and kept in step with the invoice while the document is not transmitted; the
--    invoice takes the settlement's order and, when it has none, the state of the property. The
--    row of kind "F" goes when the settlement stops pointing to the invoice or is deleted, and an
--    invoice's untransmitted electronic document goes with the invoice.

create or replace function trelm_fin.titulo_pagar_baixado(p_sequencial_titulo_pagar numeric) returns boolean
language sql stable as $$
  select exists (select 1 from trelm_fin.titulo_pagar t
                  where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar and t.data_baixa is not null)
$$;

create or replace function trelm_fin.titulo_pagar_exclusao() returns trigger
language plpgsql as $$
begin
  if old.data_baixa is not null then
    raise exception 'ORA-20002: O título a pagar % já foi baixado e não pode ser excluído.',
      coalesce(old.numero_titulo, old.sequencial_titulo_pagar::text);
  end if;
  return old;
end $$;

create trigger titulo_pagar_exclusao before delete on trelm_fin.titulo_pagar
  for each row execute function trelm_fin.titulo_pagar_exclusao();

-- A new payable for a payment line; returns its key.
create or replace function trelm_pec.acerto_forma_pagamento_cria_titulo(l trelm_pec.acerto_forma_pagamento)
returns numeric
language plpgsql as $$
declare
  chave numeric := nextval('trelm_fin.sq_titulo_pagar');
  nota trelm_mat.nota_entrada%rowtype;
  empresa numeric;
  fornecedor numeric;
  aprovada numeric;
  parcela integer;
begin
  select * into nota from trelm_mat.nota_entrada n where n.sequencial_nota_entrada = l.sequencial_nota_entrada;
  select coalesce(nota.codigo_empresa, o.codigo_empresa),
         coalesce(nota.codigo_fornecedor,
                  (select min(f.codigo_fornecedor) from trelm_mat.fornecedor f where f.id_entidade = o.id_entidade_proprietario))
    into empresa, fornecedor
    from trelm_pec.acerto a
    left join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
   where a.id_acerto = l.id_acerto;
  select case when coalesce(p.aprovacao_ordem_compra, 0) <> 1 then 1 else 0 end into aprovada
    from trelm_pec.parametros p where p.codigo_empresa = empresa;
  select count(*) + 1 into parcela from trelm_fin.titulo_pagar t
   where t.sequencial_nota_entrada = l.sequencial_nota_entrada and l.sequencial_nota_entrada is not null;
  insert into trelm_fin.titulo_pagar (
    sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo,
    numero_titulo_banco, sequencial_nota_entrada, sequencial_especie_titulo, codigo_empenho, codigo_indice,
    data_emissao, data_vencimento, data_vencimento_original, valor, valor_liquido, valor_documento, valor_carteira,
    origem, situacao_aprovacao, compra_gado_aprovada, usuario_criacao, data_criacao)
  values (
    chave, empresa, empresa, fornecedor,
    coalesce(nota.nota_entrada, 'AC' || l.id_acerto::text) || '/' || lpad(parcela::text, 2, '0'),
    '.', l.sequencial_nota_entrada, l.sequencial_especie_titulo, l.codigo_empenho, coalesce(nota.codigo_indice, 1),
    coalesce(nota.data_emissao, trunc(ora_sysdate())), l.data, l.data, l.valor, l.valor, l.valor, l.valor,
    'M', 'N', coalesce(aprovada, 1), ora_user(), ora_sysdate());
  return chave;
end $$;

create or replace function trelm_pec.acerto_forma_pagamento_titulo() returns trigger
language plpgsql as $$
begin
  if trelm__pkg_rpl.replication_mode() then
    return coalesce(new, old);
  end if;
  if tg_op = 'DELETE' then
    if old.sequencial_titulo_pagar is not null and old.situacao_pagamento = 'C' then
      delete from trelm_fin.titulo_pagar t where t.sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    end if;
    return old;
  end if;
  if tg_op = 'INSERT' then
    if new.situacao_pagamento = 'C' and new.sequencial_titulo_pagar is null then
      new.sequencial_titulo_pagar := trelm_pec.acerto_forma_pagamento_cria_titulo(new);
    end if;
    return new;
  end if;
  -- UPDATE
  if old.situacao_pagamento = 'C' and new.situacao_pagamento is distinct from 'C'
     and old.sequencial_titulo_pagar is not null then
    delete from trelm_fin.titulo_pagar t where t.sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    new.sequencial_titulo_pagar := null;
  elsif new.situacao_pagamento = 'C' and new.sequencial_titulo_pagar is null then
    new.sequencial_titulo_pagar := trelm_pec.acerto_forma_pagamento_cria_titulo(new);
  elsif new.situacao_pagamento = 'C'
        and (new.valor is distinct from old.valor or new.data is distinct from old.data
             or new.sequencial_especie_titulo is distinct from old.sequencial_especie_titulo
             or new.codigo_empenho is distinct from old.codigo_empenho
             or new.sequencial_nota_entrada is distinct from old.sequencial_nota_entrada) then
    if trelm_fin.titulo_pagar_baixado(new.sequencial_titulo_pagar) then
      raise exception 'ORA-20002: O título a pagar da parcela já foi baixado e não pode ser alterado.';
    end if;
    update trelm_fin.titulo_pagar t
       set valor = new.valor, valor_liquido = new.valor, valor_documento = new.valor, valor_carteira = new.valor,
           data_vencimento = new.data, data_vencimento_original = new.data,
           sequencial_especie_titulo = new.sequencial_especie_titulo, codigo_empenho = new.codigo_empenho,
           sequencial_nota_entrada = new.sequencial_nota_entrada
     where t.sequencial_titulo_pagar = new.sequencial_titulo_pagar;
  end if;
  return new;
end $$;

create trigger acerto_forma_pagamento_titulo
  before insert or update or delete on trelm_pec.acerto_forma_pagamento
  for each row execute function trelm_pec.acerto_forma_pagamento_titulo();

-- The settlement's own invoice: its row of kind "F" and its electronic document.
create or replace function trelm_pec.acerto_nota_propria(p_id_acerto numeric, p_sequencial_nota_entrada numeric)
returns void
language plpgsql as $$
declare
  nota trelm_mat.nota_entrada%rowtype;
begin
  delete from trelm_pec.acerto_nota_fiscal a
   where a.id_acerto = p_id_acerto and a.tipo_nota = 'F'
     and a.sequencial_nota_entrada is distinct from p_sequencial_nota_entrada;
  if p_sequencial_nota_entrada is null then
    return;
  end if;
  select * into nota from trelm_mat.nota_entrada n where n.sequencial_nota_entrada = p_sequencial_nota_entrada;
  if not found then
    return;
  end if;
  -- The invoice belongs to the settlement's order and, when the settlement left it without a
  -- state, to the state of the property the cattle came from.
  update trelm_mat.nota_entrada n
     set id_ordem_compra_gado = coalesce(n.id_ordem_compra_gado, a.id_ordem_compra_gado),
         uf = coalesce(n.uf, (select coalesce(p.uf, c.uf, e.uf)
                                from trelm_pec.propriedade_rural p
                                left join trelm_fin.cep ce on ce.cep = p.cep
                                left join trelm_fin.cidade c on c.id_cidade = ce.codigo_cidade
                                left join trelm_ven.entidade e on e.id_entidade = p.id_entidade
                               where p.id_propriedade_rural = n.id_propriedade_rural))
    from trelm_pec.acerto a
   where a.id_acerto = p_id_acerto and n.sequencial_nota_entrada = p_sequencial_nota_entrada
     and (n.id_ordem_compra_gado is null or n.uf is null);
  call trelm_nfe__pkg_nota_fiscal.gerar_nfe(p_sequencial_nota_entrada, 'NE', 0);
  if not exists (select 1 from trelm_pec.acerto_nota_fiscal a
                  where a.id_acerto = p_id_acerto and a.tipo_nota = 'F'
                    and a.sequencial_nota_entrada = p_sequencial_nota_entrada) then
    insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, sequencial_nota_entrada,
                                              numero_nota, serie, especie, valor, base_icms, aliquota_icms,
                                              data_emissao, data_entrada, modelo_documento_fiscal, categoria_nota_propria)
    values (nextval('trelm_pec.sq_acerto_nota_fiscal'), p_id_acerto, 'F', p_sequencial_nota_entrada,
            case when nota.nota_entrada ~ '^[0-9]{1,15}$' then nota.nota_entrada::numeric end,
            nota.serie, nota.especie, nota.valor_total, nota.base_icms, nota.aliquota_icms,
            nota.data_emissao, nota.data_entrada, 5, nota.sequencial_categoria_entrada);
  end if;
end $$;

create or replace function trelm_pec.acerto_nota_propria_gatilho() returns trigger
language plpgsql as $$
begin
  if tg_op = 'DELETE' then
    delete from trelm_pec.acerto_nota_fiscal a where a.id_acerto = old.id_acerto and a.tipo_nota = 'F';
    return old;
  end if;
  if tg_op = 'INSERT' or new.sequencial_nota_entrada is distinct from old.sequencial_nota_entrada then
    perform trelm_pec.acerto_nota_propria(new.id_acerto, new.sequencial_nota_entrada);
  end if;
  return new;
end $$;

create trigger acerto_nota_propria after insert or update of sequencial_nota_entrada or delete on trelm_pec.acerto
  for each row execute function trelm_pec.acerto_nota_propria_gatilho();

-- The invoice's changes reach its row of kind "F" and its electronic document while that is not
-- transmitted; deleting the invoice deletes its untransmitted electronic document.
create or replace function trelm_mat.nota_entrada_nota_propria() returns trigger
language plpgsql as $$
declare
  v_origem varchar;
begin
  if tg_op = 'DELETE' then
    perform trelm_nfe__pkg_nota_fiscal.descarta_registro(old.id_nota_fiscal);
    return old;
  end if;
  update trelm_pec.acerto_nota_fiscal a
     set numero_nota = case when new.nota_entrada ~ '^[0-9]{1,15}$' then new.nota_entrada::numeric end,
         serie = new.serie, especie = new.especie, valor = new.valor_total, base_icms = new.base_icms,
         aliquota_icms = new.aliquota_icms, data_emissao = new.data_emissao, data_entrada = new.data_entrada,
         categoria_nota_propria = new.sequencial_categoria_entrada
   where a.sequencial_nota_entrada = new.sequencial_nota_entrada and a.tipo_nota = 'F';
  select f.origem into v_origem from trelm_nfe.nota_fiscal f
   where f.id_nota_fiscal = new.id_nota_fiscal and f.situacao = 'D' and coalesce(f.emitente, 0) = 0;
  if v_origem in ('NE', 'FE', 'FEA') then
    call trelm_nfe__pkg_nota_fiscal.gerar_nfe(new.sequencial_nota_entrada, v_origem, 0);
  elsif found then
    update trelm_nfe.nota_fiscal f
       set especie = new.especie, serie = new.serie, numero = new.nota_entrada,
           numero_documento = case when new.nota_entrada ~ '^[0-9]{1,15}$' then new.nota_entrada::numeric end,
           data_emissao = new.data_emissao, data_saida_entrada = new.data_entrada, valor_total = new.valor_total,
           forma_pgto_sefaz = new.forma_pgto_sefaz
     where f.id_nota_fiscal = new.id_nota_fiscal;
  end if;
  return new;
end $$;

create trigger nota_entrada_nota_propria_alteracao
  after update of nota_entrada, serie, especie, valor_total, base_icms, aliquota_icms, data_emissao, data_entrada,
                  sequencial_categoria_entrada, forma_pgto_sefaz on trelm_mat.nota_entrada
  for each row execute function trelm_mat.nota_entrada_nota_propria();
create trigger nota_entrada_nota_propria_exclusao after delete on trelm_mat.nota_entrada
  for each row execute function trelm_mat.nota_entrada_nota_propria();
