-- TRELM.PKG_ERRO: the user's wording of an error text.
--   mensagem_erro(texto): always a text to show: the message the program raised, without the
--     server's prefixes ("ERROR:", "ORA-20001:") and its technical trailer (DETAIL, HINT,
--     CONTEXT lines), with the common integrity errors put in plain Portuguese.
--   mensagem_pkg(texto): only the message an application routine raised in the "ORA-20nnn:" form;
--     null when the text has no such message.
create schema if not exists trelm__pkg_erro authorization trelm;
grant usage on schema trelm__pkg_erro to trelm_user;

create or replace function trelm__pkg_erro.mensagem_erro(p_mensagem varchar) returns varchar
language plpgsql immutable as $$
declare
  t text := coalesce(p_mensagem, '');
  linha text;
begin
  -- The first line that carries the message itself.
  t := regexp_replace(t, E'\\r', '', 'g');
  t := regexp_replace(t, E'\\n(DETAIL|HINT|CONTEXT|QUERY|LINE [0-9]+|STATEMENT|PL/pgSQL)[: ].*$', '', 's');
  t := btrim(t, E' \n\t');
  t := regexp_replace(t, '^(ERROR|ERRO|FATAL):\s*', '', 'i');
  t := regexp_replace(t, '^ORA-[0-9]{5}:\s*', '');
  if t ~* 'duplicate key value violates unique constraint' then
    return 'Registro já cadastrado (chave duplicada).';
  elsif t ~* 'violates foreign key constraint' and t ~* 'update or delete' then
    return 'O registro não pode ser excluído ou alterado: existem registros dependentes dele.';
  elsif t ~* 'violates foreign key constraint' then
    return 'O registro referencia um cadastro que não existe.';
  elsif t ~* 'null value in column "([^"]+)"' then
    linha := substring(t from 'null value in column "([^"]+)"');
    return 'O campo ' || upper(linha) || ' deve ser informado.';
  elsif t ~* 'could not obtain lock|lock not available|deadlock detected' then
    return 'O registro está em uso por outro usuário. Tente novamente.';
  end if;
  return t;
end $$;

create or replace function trelm__pkg_erro.mensagem_pkg(p_mensagem varchar) returns varchar
language plpgsql immutable as $$
declare
  m text;
begin
  m := substring(coalesce(p_mensagem, '') from 'ORA-20[0-9]{3}:\s*([^\n]*)');
  if m is null or btrim(m) = '' then
    return null;
  end if;
  return btrim(m);
end $$;

grant execute on all functions in schema trelm__pkg_erro to trelm_user;
