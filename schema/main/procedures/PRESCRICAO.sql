-- The printable items of a prescription (NOTAMED.A_NOTAMED), in print order, the group
-- changing with TIPO. INDICE is the item's key in its table (NOTAMED2.SEQUENCIA for the
-- medication lines, TIPO 'Medicacao'); PACOTE the kit of a medication line.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PRESCRICAO (
    A_NOTAMED INTEGER)
RETURNS (
    INDICE INTEGER,
    TIPO VARCHAR(30),
    DESCRICAO VARCHAR(300),
    OK1 CHAR(1), OK2 CHAR(1), OK3 CHAR(1), OK4 CHAR(1), OK5 CHAR(1), OK6 CHAR(1),
    OK7 CHAR(1), OK8 CHAR(1), OK9 CHAR(1), OK10 CHAR(1), OK11 CHAR(1), OK12 CHAR(1),
    SENECESSARIO CHAR(1),
    SUSPENSO CHAR(1),
    PACOTE INTEGER)
AS
BEGIN
    FOR SELECT N.SEQUENCIA, 'Medicacao',
               TRIM(COALESCE(N.MEDICAMENT, '') || ' ' || COALESCE(N.POSOLOGIA, '')),
               N.OK1, N.OK2, N.OK3, N.OK4, N.OK5, N.OK6, N.OK7, N.OK8, N.OK9, N.OK10, N.OK11, N.OK12,
               N.SENECESSARIO, N.SUSPENSO, N.A_KITS
          FROM NOTAMED2 N
         WHERE N.A_NOTAMED = :A_NOTAMED
         ORDER BY N.ORDEM, N.SEQUENCIA
          INTO :INDICE, :TIPO, :DESCRICAO,
               :OK1, :OK2, :OK3, :OK4, :OK5, :OK6, :OK7, :OK8, :OK9, :OK10, :OK11, :OK12,
               :SENECESSARIO, :SUSPENSO, :PACOTE
    DO
        SUSPEND;
END^
SET TERM ; ^
