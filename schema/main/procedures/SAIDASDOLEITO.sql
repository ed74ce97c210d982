-- The attendances that held the bed LEITO at some moment after MOMENTO and have left it
-- since, with the moment each left it: its discharge (DATASAIDA date + HORASAIDA time of
-- day), or the start of its move to another bed when that came first. The bed an
-- attendance holds follows the rule of OCUPACAOLEITOS: its own A_LEITO from its entry
-- (A_DATAFAT date + A_HORA time of day), then the bed of each move (INTER4, bed not 0) from
-- the move's start on. Only the types TIPODE to TIPOATE, not cancelled, and not the
-- attendance PROPRIO. An admission whose entry is MOMENTO overlaps each row listed. An
-- attendance still in the bed is not listed: it holds the bed now, which the day's
-- occupancy tells.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE SAIDASDOLEITO (
    LEITO INTEGER,
    MOMENTO TIMESTAMP,
    PROPRIO INTEGER,
    TIPODE SMALLINT,
    TIPOATE SMALLINT)
RETURNS (
    CODIGOCPS INTEGER,
    SAIDA TIMESTAMP)
AS
DECLARE VARIABLE DIAMOMENTO TIMESTAMP;
DECLARE VARIABLE LEITOATUAL INTEGER;
DECLARE VARIABLE DESDE TIMESTAMP;
DECLARE VARIABLE ALTA TIMESTAMP;
DECLARE VARIABLE INICIO TIMESTAMP;
DECLARE VARIABLE PROXIMO INTEGER;
DECLARE VARIABLE FIM TIMESTAMP;
BEGIN
    -- Only a stay not discharged, or discharged on or after the moment's day, can have
    -- left the bed after the moment.
    DIAMOMENTO = CAST(CAST(:MOMENTO AS DATE) AS TIMESTAMP);
    FOR SELECT C.CODIGOCPS, C.A_LEITO,
               CAST(C.A_DATAFAT AS DATE) + CAST(COALESCE(C.A_HORA, TIMESTAMP '1899-12-30 00:00') AS TIME),
               CAST(C.DATASAIDA AS DATE) + CAST(COALESCE(C.HORASAIDA, TIMESTAMP '1899-12-30 00:00') AS TIME)
          FROM CPS1 C
         WHERE C.A_LEITO = :LEITO
           AND (C.DATASAIDA IS NULL OR C.DATASAIDA >= :DIAMOMENTO)
           AND C.CODIGOPLA BETWEEN :TIPODE AND :TIPOATE
           AND C.A_SITUACAO IS DISTINCT FROM '7'
           AND C.CODIGOCPS IS DISTINCT FROM :PROPRIO
        UNION
        SELECT C.CODIGOCPS, C.A_LEITO,
               CAST(C.A_DATAFAT AS DATE) + CAST(COALESCE(C.A_HORA, TIMESTAMP '1899-12-30 00:00') AS TIME),
               CAST(C.DATASAIDA AS DATE) + CAST(COALESCE(C.HORASAIDA, TIMESTAMP '1899-12-30 00:00') AS TIME)
          FROM INTER4 I
          JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOINT)
         WHERE I.LEITO = :LEITO
           AND (C.DATASAIDA IS NULL OR C.DATASAIDA >= :DIAMOMENTO)
           AND C.CODIGOPLA BETWEEN :TIPODE AND :TIPOATE
           AND C.A_SITUACAO IS DISTINCT FROM '7'
           AND C.CODIGOCPS IS DISTINCT FROM :PROPRIO
          INTO :CODIGOCPS, :LEITOATUAL, :DESDE, :ALTA
    DO
    BEGIN
        -- The stay's spans in one bed each, in order; the latest end of a span in this bed
        -- that comes after the moment.
        SAIDA = NULL;
        FOR SELECT CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME), I.LEITO
              FROM INTER4 I
             WHERE I.CODIGOINT = :CODIGOCPS AND I.LEITO IS NOT NULL AND I.LEITO <> 0
             ORDER BY 1, I.INTER4NO
              INTO :INICIO, :PROXIMO
        DO
        BEGIN
            IF (INICIO > DESDE) THEN
            BEGIN
                FIM = IIF(ALTA IS NULL OR INICIO < ALTA, INICIO, ALTA);
                IF (LEITOATUAL = LEITO AND (ALTA IS NULL OR DESDE < ALTA) AND FIM > MOMENTO) THEN
                    SAIDA = FIM;
                DESDE = INICIO;
            END
            LEITOATUAL = PROXIMO;
        END
        IF (LEITOATUAL = LEITO AND DESDE < ALTA AND ALTA > MOMENTO) THEN
            SAIDA = ALTA;
        IF (SAIDA IS NOT NULL) THEN
            SUSPEND;
    END
END^
SET TERM ; ^
