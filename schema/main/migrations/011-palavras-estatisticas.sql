-- The word columns gained indexes in name order (Pn, A_NOME), built with the patients
-- already in them: the engine then took those for the plain word searches, which each
-- column's own index serves better, wherever that index still carried the figures of the
-- empty table it was built on. Each column's own index has its figures made anew.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE INDICE VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES
         WHERE RDB$RELATION_NAME = 'PACIENTEPALAVRAS'
           AND RDB$INDEX_NAME IN ('PACIENTEPALAVRAS_P1', 'PACIENTEPALAVRAS_P2', 'PACIENTEPALAVRAS_P3',
                                  'PACIENTEPALAVRAS_P4', 'PACIENTEPALAVRAS_P5', 'PACIENTEPALAVRAS_P6')
      INTO :INDICE
    DO
        EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :INDICE;
END^
SET TERM ; ^
