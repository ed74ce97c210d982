-- The occupied beds at a moment of the day DIA (its cut-off time CORTE, '23:59' or
-- '23:59:59'), for the inpatient kinds (types 3 and above) that are not cancelled, were
-- admitted by that day and had not left before it. An attendance occupies the bed of its
-- move in effect then: the newest INTER4 row whose start (DATA date + HORA time of day)
-- is not after the moment and whose bed is not 0; without such a move, CPS1.A_LEITO.
-- Only active beds are listed. With SOMENTEOCUPADOS = 'S' only occupied beds; otherwise
-- the free active beds follow, CODIGOCPS empty.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE OCUPLEITO2025 (
    DIA DATE,
    SOMENTEOCUPADOS VARCHAR(1),
    CORTE VARCHAR(13))
RETURNS (
    CODLEITO INTEGER,
    LEITO VARCHAR(40),
    CODIGOCPS INTEGER,
    CODIGOPAC INTEGER,
    A_ALA INTEGER,
    CODCONVENIO INTEGER,
    CODMEDICO INTEGER,
    DATA TIMESTAMP,
    A_TIPO VARCHAR(2),
    PRINCIPAL VARCHAR(8),
    GRUPOSUS VARCHAR(2),
    CORONAVIRUS VARCHAR(1))
AS
DECLARE VARIABLE MOMENTO TIMESTAMP;
DECLARE VARIABLE LEITOCPS INTEGER;
DECLARE VARIABLE ACHOU SMALLINT;
BEGIN
    MOMENTO = DIA + CAST(COALESCE(NULLIF(TRIM(CORTE), ''), '23:59:59') AS TIME);
    FOR SELECT C.CODIGOCPS, C.CODIGOPAC, C.A_LEITO, C.CONVENIO, C.MEDRESP, C.A_DATAFAT, C.A_TIPO,
               C.PRINCIPAL, C.GRUPOSUS, C.CORONAVIRUS
          FROM CPS1 C
         WHERE C.CODIGOPLA >= 3
           AND CAST(C.A_DATAFAT AS DATE) <= :DIA
           AND (C.DATASAIDA IS NULL OR CAST(C.DATASAIDA AS DATE) > :DIA)
           AND C.A_SITUACAO IS DISTINCT FROM '7'
          INTO :CODIGOCPS, :CODIGOPAC, :LEITOCPS, :CODCONVENIO, :CODMEDICO, :DATA, :A_TIPO,
               :PRINCIPAL, :GRUPOSUS, :CORONAVIRUS
    DO
    BEGIN
        CODLEITO = NULL;
        SELECT FIRST 1 I.LEITO
          FROM INTER4 I
         WHERE I.CODIGOINT = :CODIGOCPS AND I.LEITO IS NOT NULL AND I.LEITO <> 0
           AND CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO
         ORDER BY CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) DESC,
                  I.INTER4NO DESC
          INTO :CODLEITO;
        IF (CODLEITO IS NULL) THEN
            CODLEITO = LEITOCPS;
        ACHOU = 0;
        LEITO = NULL;
        A_ALA = NULL;
        SELECT L.A_NOME, L.A_GRUPO, 1
          FROM LEITOS L
         WHERE L.LEITO = :CODLEITO AND L.A_ATIVO IS DISTINCT FROM 'N'
          INTO :LEITO, :A_ALA, :ACHOU;
        IF (ACHOU = 1) THEN
            SUSPEND;
    END

    IF (SOMENTEOCUPADOS IS DISTINCT FROM 'S') THEN
    BEGIN
        CODIGOCPS = NULL;
        CODIGOPAC = NULL;
        CODCONVENIO = NULL;
        CODMEDICO = NULL;
        DATA = NULL;
        A_TIPO = NULL;
        PRINCIPAL = NULL;
        GRUPOSUS = NULL;
        CORONAVIRUS = NULL;
        FOR SELECT L.LEITO, L.A_NOME, L.A_GRUPO
              FROM LEITOS L
             WHERE L.A_ATIVO IS DISTINCT FROM 'N'
               AND NOT EXISTS (
                   SELECT 1
                     FROM CPS1 C
                    WHERE C.CODIGOPLA >= 3
                      AND CAST(C.A_DATAFAT AS DATE) <= :DIA
                      AND (C.DATASAIDA IS NULL OR CAST(C.DATASAIDA AS DATE) > :DIA)
                      AND C.A_SITUACAO IS DISTINCT FROM '7'
                      AND COALESCE(
                            (SELECT FIRST 1 I.LEITO
                               FROM INTER4 I
                              WHERE I.CODIGOINT = C.CODIGOCPS AND I.LEITO IS NOT NULL AND I.LEITO <> 0
                                AND CAST(I.DATA AS DATE)
                                    + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO
                              ORDER BY CAST(I.DATA AS DATE)
                                    + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) DESC,
                                       I.INTER4NO DESC),
                            C.A_LEITO) = L.LEITO)
             ORDER BY L.LEITO
              INTO :CODLEITO, :LEITO, :A_ALA
        DO
            SUSPEND;
    END
END^
SET TERM ; ^
