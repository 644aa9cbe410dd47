-- TRELM_PEC.PKG_FRETE_CTRC: the invoices and titles that follow from a road freight document.
-- gera_nota writes the payable title with its incoming note (payable account given) and the
-- receivable title (collection species given) and links them to the document; desfazer_nota
-- removes what gera_nota wrote; cancela_frete cancels the document; gerar_frete makes the
-- freight document of a loading's invoiced notes.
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

-- One pending document for the notes of the loading listed under key 1 of TRELM.CLAUSULA_IN,
-- with a carried-invoice row per note and their numbers as the manifest's note list. The
-- company's freight mode (CALCULA_FRETE_AUTOMATICO, the setting the window chose its fields by)
-- says what p_valor_frete is: in manual mode (0) a value per tonne, typed or taken from a price,
-- charged on the weight to charge; in automatic mode the orders' freight total, stored as it
-- is. The price id does not decide it: a clerk may type the value per tonne without a price.
-- The recipient is the entity of the first note's client; the number is the company's highest
-- plus one.
create or replace procedure trelm_pec__pkg_frete_ctrc.gerar_frete(
  p_sequencial_romaneio numeric, p_id_entidade_remetente numeric, p_id_preco_frete numeric,
  p_id_natureza_carga numeric, p_quem_paga numeric, p_observacao varchar, p_sequencial_transportadora numeric,
  p_considerar_peso numeric, p_valor_frete numeric, p_peso_nota numeric, p_tipo_frete numeric)
language plpgsql as $$
declare
  v_id numeric;
  v_empresa numeric;
  v_primeira numeric;
  v_destinatario numeric;
  v_valor numeric;
  v_automatico numeric;
  v_total_notas numeric;
  v_notas varchar;
begin
  select min(n.codigo_empresa), min(n.sequencial_nota_saida), sum(n.valor_total),
         string_agg(n.nota_saida::text, ',' order by n.nota_saida)
    into v_empresa, v_primeira, v_total_notas, v_notas
    from trelm_mat.nota_saida n
   where n.sequencial_romaneio = p_sequencial_romaneio
     and n.sequencial_nota_saida in (select c.numero from trelm.clausula_in c where c.chave = 1);
  if v_primeira is null then
    raise exception 'ORA-20010: Nenhuma nota do romaneio % foi selecionada para o frete.', p_sequencial_romaneio;
  end if;
  select c.id_entidade into v_destinatario
    from trelm_mat.nota_saida n join trelm_fin.cliente c on c.codigo_cliente = n.codigo_cliente
   where n.sequencial_nota_saida = v_primeira;
  select coalesce(p.calcula_frete_automatico, 0) into v_automatico
    from trelm_ven.parametros p where p.codigo_empresa = v_empresa;
  if coalesce(v_automatico, 0) = 0 then
    v_valor := round(coalesce(p_considerar_peso, 0) / 1000 * coalesce(p_valor_frete, 0), 2);
  else
    v_valor := round(coalesce(p_valor_frete, 0), 2);
  end if;
  v_id := nextval('trelm_pec.sq_frete_ctrc');
  insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, quempaga,
         id_entidade_remetente, id_entidade_destinatario, id_natureza_carga, id_preco_frete, transportadora,
         peso_frete, peso_fatura, total_fatura, valor_subtotal, valor_total, observacao, sequencial_nota_saida,
         notas_manifesto, tipo_preco, liberado, situacao_cte, nota_propria)
  values (v_id, v_empresa,
          (select coalesce(max(f.numero_ctrc), 0) + 1 from trelm_pec.frete_ctrc f where f.codigo_empresa = v_empresa),
          'U', current_date, p_quem_paga, nullif(p_id_entidade_remetente, 0), v_destinatario,
          nullif(p_id_natureza_carga, 0), nullif(p_id_preco_frete, 0), nullif(p_sequencial_transportadora, 0),
          p_considerar_peso, p_peso_nota, v_total_notas, v_valor, v_valor, left(p_observacao, 200), v_primeira,
          v_notas, p_tipo_frete, 0, 'D', 1);
  insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria,
         sequencial_nota_saida, numero_documento, serie, data_emissao, valor_total_nf, chave_acesso_nfe)
  select nextval('trelm_pec.sq_frete_ctrc_nota'), v_id, '55', 1, n.sequencial_nota_saida, n.nota_saida, n.serie,
         n.data_emissao, n.valor_total, n.chave_acesso_nfe
    from trelm_mat.nota_saida n
   where n.sequencial_romaneio = p_sequencial_romaneio
     and n.sequencial_nota_saida in (select c.numero from trelm.clausula_in c where c.chave = 1)
   order by n.nota_saida;
end $$;

grant execute on all procedures in schema trelm_pec__pkg_frete_ctrc to trelm_user;
