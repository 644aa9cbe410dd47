-- Conversions of receivables under the names the financial system shares with its other
-- readers: the header TRELM_FIN.CONVERSAO_TITULO_RECEBER keyed by SEQUENCIAL_CONVERSAO, and items
-- that carry the origin or the destination title in a column of its own, the conversion's
-- settlement type (TIPO_BAIXA) and ORIGEM "B" on the items made by a complementary or
-- substitute slip. Rows stored under the earlier names are carried over, so a database built
-- before this file keeps its conversions.
do $$
begin
  if to_regclass('trelm_fin.conversao_receber') is not null then
    alter table trelm_fin.conversao_receber rename to conversao_titulo_receber;
    alter table trelm_fin.conversao_titulo_receber rename column id_conversao_receber to sequencial_conversao;
    alter table trelm_fin.conversao_titulo_receber rename constraint pk_conversao_receber to pk_conversao_titulo_receber;
  end if;
  if to_regclass('trelm_fin.sq_conversao_receber') is not null then
    alter sequence trelm_fin.sq_conversao_receber rename to sq_conversao_titulo_receber;
  end if;
  if exists (select 1 from information_schema.columns
              where table_schema = 'trelm_fin' and table_name = 'item_conversao_receber'
                and column_name = 'id_item_conversao_receber') then
    alter table trelm_fin.item_conversao_receber rename column id_item_conversao_receber to sequencial_item_conversao;
    alter table trelm_fin.item_conversao_receber rename column id_conversao_receber to sequencial_conversao;
    alter table trelm_fin.item_conversao_receber
      add column sequencial_titulo_origem  numeric(15),
      add column sequencial_titulo_destino numeric(15),
      add column origem                    varchar(1);
    update trelm_fin.item_conversao_receber
       set sequencial_titulo_origem  = case when tipo = 'O' then sequencial_titulo_receber end,
           sequencial_titulo_destino = case when tipo = 'D' then sequencial_titulo_receber end;
    update trelm_fin.item_conversao_receber i
       set origem = 'B'
      from trelm_fin.conversao_titulo_receber c
     where c.sequencial_conversao = i.sequencial_conversao and c.origem_processo in ('C', 'S');
    drop index if exists trelm_fin.item_conversao_receber_i1;
    alter table trelm_fin.item_conversao_receber drop column sequencial_titulo_receber, drop column tipo;
  end if;
  alter table trelm_fin.item_conversao_receber add column if not exists tipo_baixa numeric(15);
  if exists (select 1 from information_schema.columns
              where table_schema = 'trelm_fin' and table_name = 'conversao_titulo_receber'
                and column_name = 'codigo_tipo_baixa') then
    update trelm_fin.item_conversao_receber i
       set tipo_baixa = c.codigo_tipo_baixa
      from trelm_fin.conversao_titulo_receber c
     where c.sequencial_conversao = i.sequencial_conversao and i.tipo_baixa is null;
    alter table trelm_fin.conversao_titulo_receber drop column codigo_tipo_baixa;
  end if;
  if exists (select 1 from information_schema.columns
              where table_schema = 'trelm_fin' and table_name = 'recebimento_fatura'
                and column_name = 'id_conversao_receber') then
    alter table trelm_fin.recebimento_fatura rename column id_conversao_receber to sequencial_conversao;
  end if;
end
$$;

create index if not exists ix_item_conversao_receber_origem on trelm_fin.item_conversao_receber (sequencial_titulo_origem);
create index if not exists ix_item_conversao_receber_destino on trelm_fin.item_conversao_receber (sequencial_titulo_destino);
