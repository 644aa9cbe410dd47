-- TRELM_PEC.PKG_FRETE_CTRC: the invoices and titles that follow from a road freight document.
-- gera_nota writes the payable title with its incoming note (payable account given) and the
-- receivable title (collection species given) and links them to the document; desfazer_nota
-- removes what gera_nota wrote; cancela_frete cancels the document.
create schema if not exists trelm_pec__pkg_frete_ctrc authorization trelm;
grant usage on schema trelm_pec__pkg_frete_ctrc to trelm_user;

create or replace procedure trelm_pec__pkg_frete_ctrc.gera_nota(
  p_id_frete_ctrc numeric, p_objeto_custo_pagar numeric, p_observacao varchar, p_vencimento_pagar timestamp,
  p_objeto_custo_receber numeric, p_especie_cobranca_receber varchar, p_vencimento_receber timestamp,
  p_observacao_receber varchar, p_empenho_receber varchar, p_empenho_pagar numeric)
language plpgsql as $$
declare
  f trelm_pec.frete_ctrc%rowtype;
  v_fornecedor numeric;
  v_nota numeric;
  v_pagar numeric;
  v_receber numeric;
begin
  select * into f from trelm_pec.frete_ctrc where id_frete_ctrc = p_id_frete_ctrc for update;
  if not found then
    raise exception 'ORA-20001: Conhecimento de transporte % inexistente.', p_id_frete_ctrc;
  end if;
  -- A document printed again keeps one set of titles.
  call trelm_pec__pkg_frete_ctrc.desfazer_nota(p_id_frete_ctrc);
  if coalesce(p_empenho_pagar, 0) <> 0 then
    select p.fornecedor_titulo_frete into v_fornecedor from trelm_ven.parametros p where p.codigo_empresa = f.codigo_empresa;
    if v_fornecedor is null then
      raise exception 'ORA-20002: Fornecedor Nota/Título não Configurado!';
    end if;
    v_nota := nextval('trelm_mat.sq_nota_entrada');
    insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                        data_emissao, data_entrada, valor_total, codigo_empenho, observacoes)
    values (v_nota, f.codigo_empresa, v_fornecedor, f.numero_ctrc::text, f.data_emissao, current_date,
            f.valor_total, p_empenho_pagar, p_observacao);
    v_pagar := nextval('trelm_fin.sq_titulo_pagar');
    insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                        data_emissao, data_vencimento, data_vencimento_original, valor, codigo_empenho,
                                        codigo_objeto_custo, observacao, sequencial_nota_entrada)
    values (v_pagar, f.codigo_empresa, v_fornecedor, f.numero_ctrc::text, f.data_emissao, p_vencimento_pagar::date,
            p_vencimento_pagar::date, f.valor_total, p_empenho_pagar, nullif(p_objeto_custo_pagar, 0), p_observacao,
            v_nota);
  end if;
  if coalesce(nullif(trim(p_especie_cobranca_receber), ''), '0') <> '0' then
    v_receber := nextval('trelm_fin.sq_titulo_receber');
    insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_emissao,
                                          data_vencimento, data_vencimento_original, valor, valor_aberto,
                                          id_especie_cobranca, codigo_objeto_custo, codigo_empenho, observacao, situacao)
    values (v_receber, f.codigo_empresa, f.numero_ctrc::text, f.data_emissao, p_vencimento_receber::date,
            p_vencimento_receber::date, f.valor_total, f.valor_total, p_especie_cobranca_receber::numeric,
            nullif(p_objeto_custo_receber, 0), nullif(p_empenho_receber, '')::numeric, p_observacao_receber, 'A');
  end if;
  update trelm_pec.frete_ctrc
     set sequencial_nota_entrada = v_nota, sequencial_titulo_pagar = v_pagar, sequencial_titulo_receber = v_receber
   where id_frete_ctrc = p_id_frete_ctrc;
end $$;

create or replace procedure trelm_pec__pkg_frete_ctrc.desfazer_nota(p_id_frete_ctrc numeric)
language plpgsql as $$
declare
  f trelm_pec.frete_ctrc%rowtype;
begin
  select * into f from trelm_pec.frete_ctrc where id_frete_ctrc = p_id_frete_ctrc for update;
  if not found then
    return;
  end if;
  -- A settled title refuses its deletion (its trigger), which keeps the document as it was.
  delete from trelm_fin.titulo_pagar where sequencial_titulo_pagar = f.sequencial_titulo_pagar;
  delete from trelm_mat.nota_entrada where sequencial_nota_entrada = f.sequencial_nota_entrada;
  delete from trelm_fin.titulo_receber where sequencial_titulo_receber = f.sequencial_titulo_receber;
  update trelm_pec.frete_ctrc
     set sequencial_nota_entrada = null, sequencial_titulo_pagar = null, sequencial_titulo_receber = null
   where id_frete_ctrc = p_id_frete_ctrc;
end $$;

create or replace procedure trelm_pec__pkg_frete_ctrc.cancela_frete(p_id_frete_ctrc numeric)
language plpgsql as $$
begin
  update trelm_pec.frete_ctrc
     set situacao = 'C', usuario_cancelamento = upper(session_user)
   where id_frete_ctrc = p_id_frete_ctrc;
end $$;

grant execute on all procedures in schema trelm_pec__pkg_frete_ctrc to trelm_user;
