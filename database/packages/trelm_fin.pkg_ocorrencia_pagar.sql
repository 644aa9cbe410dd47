-- TRELM_FIN.PKG_OCORRENCIA_PAGAR: who may record an occurrence type on a payable.
create schema if not exists trelm_fin__pkg_ocorrencia_pagar authorization trelm;
grant usage on schema trelm_fin__pkg_ocorrencia_pagar to trelm_user;

-- 1 when the session user may use the type: a type without listed users is open to everyone,
-- otherwise the user must be listed in TRELM_FIN.OCORRENCIA_PAGAR_USUARIO (user in capitals).
create or replace function trelm_fin__pkg_ocorrencia_pagar.permissao_usuario(p_id_ocorrencia_pagar numeric)
returns integer language sql stable as $$
  select case
           when not exists (select 1 from trelm_fin.ocorrencia_pagar_usuario u
                             where u.id_ocorrencia_pagar = p_id_ocorrencia_pagar) then 1
           when exists (select 1 from trelm_fin.ocorrencia_pagar_usuario u
                         where u.id_ocorrencia_pagar = p_id_ocorrencia_pagar and u.usuario = upper(session_user)) then 1
           else 0 end
$$;

grant execute on all functions in schema trelm_fin__pkg_ocorrencia_pagar to trelm_user;

-- An occurrence of a type that changes the payable applies its complement to the payable: a date
-- type moves the due date, a text type of field "U" renumbers it, of field "R" sets the bank's
-- number. Deleting it puts the previous value back (occurrences of these types come off last-in,
-- first-out).
alter table trelm_fin.historico_ocorrencia add column if not exists valor_anterior varchar(4000);
create or replace function trelm_fin.aplica_ocorrencia_titulo() returns trigger language plpgsql as $$
declare
  o trelm_fin.ocorrencia_pagar%rowtype;
  k numeric;
begin
  k := case when tg_op = 'DELETE' then old.id_ocorrencia_pagar else new.id_ocorrencia_pagar end;
  select * into o from trelm_fin.ocorrencia_pagar where id_ocorrencia_pagar = k;
  if not found or coalesce(o.atualiza_titulo, 0) <> 1 then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op = 'INSERT' then
    if o.tipo_complemento = 'D' then
      select to_char(data_vencimento, 'DD/MM/YYYY') into new.valor_anterior
        from trelm_fin.titulo_pagar where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
      update trelm_fin.titulo_pagar
         set data_vencimento = to_date(regexp_replace(new.complemento, '[^0-9]', '', 'g'), 'DDMMYYYY')
       where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    elsif o.tipo_complemento = 'C' and o.campo_modificacao = 'U' then
      select numero_titulo into new.valor_anterior
        from trelm_fin.titulo_pagar where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
      update trelm_fin.titulo_pagar set numero_titulo = new.complemento
       where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    elsif o.tipo_complemento = 'C' and o.campo_modificacao = 'R' then
      select numero_titulo_banco into new.valor_anterior
        from trelm_fin.titulo_pagar where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
      update trelm_fin.titulo_pagar set numero_titulo_banco = new.complemento
       where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    end if;
    return new;
  end if;
  if old.valor_anterior is not null then
    if o.tipo_complemento = 'D' then
      update trelm_fin.titulo_pagar set data_vencimento = to_date(old.valor_anterior, 'DD/MM/YYYY')
       where sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    elsif o.tipo_complemento = 'C' and o.campo_modificacao = 'U' then
      update trelm_fin.titulo_pagar set numero_titulo = old.valor_anterior
       where sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    elsif o.tipo_complemento = 'C' and o.campo_modificacao = 'R' then
      update trelm_fin.titulo_pagar set numero_titulo_banco = old.valor_anterior
       where sequencial_titulo_pagar = old.sequencial_titulo_pagar;
    end if;
  end if;
  return old;
end $$;
drop trigger if exists tg_aplica_ocorrencia_titulo on trelm_fin.historico_ocorrencia;
create trigger tg_aplica_ocorrencia_titulo before insert or delete on trelm_fin.historico_ocorrencia
  for each row execute function trelm_fin.aplica_ocorrencia_titulo();
