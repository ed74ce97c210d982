-- An admission numbers its treatment periods once each: (CODIGOINT, PARCELA) becomes
-- unique where the period has a number and is not a complementary one (which keeps the
-- number of the period it was made from); the old index by admission gives way to the key
-- (the admission's own index is now INTER2_ATENDIMENTO). An admission that already holds
-- a number twice stops the migration with the admissions and numbers it found, before
-- anything changed: once those periods are renumbered in the account it runs again. Each
-- step looks first, so the file runs on a database whatever it holds.
CREATE OR ALTER EXCEPTION E_CHAVE_REPETIDA 'Linhas repetidas na chave';

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE CODIGOINT INTEGER;
    DECLARE PARCELA INTEGER;
    DECLARE VEZES INTEGER;
    DECLARE LISTA VARCHAR(1000) = '';
BEGIN
    IF (EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'INTER2' AND RDB$FIELD_NAME = 'PARCELA')) THEN
    BEGIN
        FOR EXECUTE STATEMENT 'SELECT CODIGOINT, PARCELA, COUNT(*) FROM INTER2 WHERE PARCELA IS NOT NULL AND TRATAMENTO2 IS NULL '
                              || 'GROUP BY CODIGOINT, PARCELA HAVING COUNT(*) > 1 ORDER BY CODIGOINT, PARCELA'
            INTO :CODIGOINT, :PARCELA, :VEZES
        DO
            IF (CHAR_LENGTH(LISTA) < 900) THEN
                LISTA = LISTA || ' atendimento ' || COALESCE(CODIGOINT, 0) || ' parcela ' || PARCELA || ' (' || VEZES || 'x);';
        IF (LISTA <> '') THEN
            EXCEPTION E_CHAVE_REPETIDA 'INTER2 com parcela repetida:' || LISTA;
    END
END^

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'INTER2_CODIGOINT'
               AND COALESCE(RDB$UNIQUE_FLAG, 0) = 0)) THEN
        EXECUTE STATEMENT 'DROP INDEX INTER2_CODIGOINT';
END^

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'INTER2' AND RDB$FIELD_NAME = 'PARCELA')
        AND NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'INTER2_CODIGOINT')) THEN
        EXECUTE STATEMENT 'CREATE UNIQUE INDEX INTER2_CODIGOINT ON INTER2 COMPUTED BY '
                          || '(IIF(PARCELA IS NULL OR TRATAMENTO2 IS NOT NULL, NULL, CAST(CODIGOINT AS BIGINT) * 100000 + PARCELA))';
END^
SET TERM ; ^
