-- A name the word columns cannot hold whole was told by MAIS, through an index of its own
-- that the engine, once it knows how few such names there are, leaves out of the search
-- together with the words asked beside it. Such names keep -1 in P6 now, which the search
-- asks for with the words; the index goes. Each step looks first, so the file runs on a
-- database whatever it holds.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PACIENTEPALAVRAS')) THEN
        EXECUTE STATEMENT 'UPDATE PACIENTEPALAVRAS SET P6 = -1 WHERE MAIS = 1';
END^

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PACIENTEPALAVRAS_MAIS')) THEN
        EXECUTE STATEMENT 'DROP INDEX PACIENTEPALAVRAS_MAIS';
END^
SET TERM ; ^
