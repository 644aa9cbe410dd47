-- TRELM_FIN.PKG_SERASA_PEFIN_ITEM: the receivable a PEFIN notice's slip is printed from.
create schema if not exists trelm_fin__pkg_serasa_pefin_item authorization trelm;
grant usage on schema trelm_fin__pkg_serasa_pefin_item to trelm_user;

-- gera_boleto_pefin(item): the key of a receivable made for printing the notice's slip, a copy
-- of the first receivable the notice covers with the notice's number, dates, value and species.
-- A printing receivable left by a failed print is reused.
create or replace function trelm_fin__pkg_serasa_pefin_item.gera_boleto_pefin(p_id_serasa_pefin_item numeric)
returns numeric language plpgsql as $$
declare
  i trelm_fin.serasa_pefin_item%rowtype;
  v_origem numeric;
  v_novo numeric;
begin
  select * into i from trelm_fin.serasa_pefin_item where id_serasa_pefin_item = p_id_serasa_pefin_item;
  if not found then
    raise exception 'Comunicado PEFIN % não encontrado.', p_id_serasa_pefin_item;
  end if;
  if i.sequencial_titulo_gerado is not null
     and exists (select 1 from trelm_fin.titulo_receber where sequencial_titulo_receber = i.sequencial_titulo_gerado) then
    return i.sequencial_titulo_gerado;
  end if;
  select min(sequencial_titulo_receber) into v_origem from trelm_fin.serasa_pefin_item_documento
   where id_serasa_pefin_item = p_id_serasa_pefin_item;
  v_novo := nextval('trelm_fin.sq_titulo_receber');
  insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                        codigo_empenho, sequencial_especie_titulo, codigo_especie, codigo_banco,
                                        sequencial_conta_corrente, codigo_indice, origem, numero_titulo, numero_titulo_banco,
                                        parcela, data_emissao, data_vencimento, data_vencimento_original, valor,
                                        id_especie_cobranca, usuario_criacao, data_criacao)
  select v_novo, coalesce(i.codigo_empresa, t.codigo_empresa), t.codigo_empresa_local, t.codigo_cliente, t.codigo_empenho,
         t.sequencial_especie_titulo, t.codigo_especie, t.codigo_banco, t.sequencial_conta_corrente, t.codigo_indice, 'D',
         i.numero_titulo, i.numero_titulo_banco, 1, i.data_emissao, i.data_vencimento, i.data_vencimento, i.valor_boleto,
         coalesce(i.id_especie_cobranca, t.id_especie_cobranca), user, ora_sysdate()
    from trelm_fin.titulo_receber t where t.sequencial_titulo_receber = v_origem;
  update trelm_fin.serasa_pefin_item set sequencial_titulo_gerado = v_novo where id_serasa_pefin_item = p_id_serasa_pefin_item;
  return v_novo;
end $$;

grant execute on all functions in schema trelm_fin__pkg_serasa_pefin_item to trelm_user;
