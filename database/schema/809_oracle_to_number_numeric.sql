-- TO_NUMBER of a value that already is a number gives the number itself (statements apply it to
-- numeric columns such as a note's series).
create or replace function public.ora_to_number(n numeric) returns numeric
  language sql immutable parallel safe as $$ select n $$;
