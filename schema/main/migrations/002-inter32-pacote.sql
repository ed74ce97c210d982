-- The inpatient mat/med items record the number of the kit that posted them; the column
-- (and its deleted-rows copy) held a single character. Widened where it is still short.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE TABELA VARCHAR(31);
BEGIN
    FOR SELECT TRIM(RF.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS RF
        JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
        WHERE RF.RDB$RELATION_NAME IN ('INTER32', 'X_INTER32') AND RF.RDB$FIELD_NAME = 'PACOTE'
          AND F.RDB$CHARACTER_LENGTH < 11
        INTO :TABELA DO
        EXECUTE STATEMENT 'ALTER TABLE ' || TABELA || ' ALTER PACOTE TYPE VARCHAR(11)';
END^
SET TERM ; ^
