-- The one occupancy rule every bed listing reads. At the moment MOMENTO an attendance
-- occupies the bed of its move in effect then: the newest INTER4 row whose start (DATA
-- date + HORA time of day) is not after the moment and whose bed is not 0; an attendance
-- without such a move occupies CPS1.A_LEITO. The attendances are those of the types
-- TIPODE to TIPOATE that are not cancelled, were admitted by the day DIA and had not
-- left before it (a discharge on DIA frees the bed that day). Only active beds are
-- listed, one row per bed and occupant. With SOMENTEOCUPADOS = 'S' only occupied beds;
-- otherwise the free active beds follow, CODIGOCPS empty.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE OCUPACAOLEITOS (
    MOMENTO TIMESTAMP,
    DIA DATE,
    TIPODE SMALLINT,
    TIPOATE SMALLINT,
    SOMENTEOCUPADOS VARCHAR(1))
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
    CORONAVIRUS VARCHAR(1),
    A_CID VARCHAR(4),
    PRORROGA INTEGER,
    DIARIA SMALLINT,
    DIAGNOSTICO BLOB SUB_TYPE TEXT,
    DIASSOL SMALLINT,
    MATRICULA VARCHAR(30),
    TIPOATEND1 VARCHAR(1),
    AUTORIZA VARCHAR(20),
    CODPLANO INTEGER,
    HORA TIMESTAMP,
    HOSPITALDIA VARCHAR(1))
AS
DECLARE VARIABLE LEITOCPS INTEGER;
DECLARE VARIABLE PRORROGADAS INTEGER;
DECLARE VARIABLE ACHOU SMALLINT;
DECLARE VARIABLE OCUPADOS VARCHAR(8000);
DECLARE VARIABLE TRANSBORDOU SMALLINT;
DECLARE VARIABLE FIMDIA TIMESTAMP;
BEGIN
    -- The day's bounds on the columns themselves: admitted before the day ended, not
    -- left before it ended. The stays not yet discharged (or discharged after the day)
    -- are found through CPS1_EMCURSO; the admission bound is met by nearly every past
    -- attendance, so it is kept off its index ("+ 0"), whose scan would read them all.
    FIMDIA = CAST(:DIA + 1 AS TIMESTAMP);
    -- The beds listed as occupied, ",1,7,12,", so that the free ones are told at once;
    -- past its size the free beds are looked up from each bed's history instead.
    OCUPADOS = ',';
    TRANSBORDOU = 0;
    FOR SELECT C.CODIGOCPS, C.CODIGOPAC, C.A_LEITO, C.CONVENIO, C.MEDRESP, C.A_DATAFAT, C.A_TIPO,
               C.PRINCIPAL, C.GRUPOSUS, C.CORONAVIRUS, C.A_CID, C.PRORROGA, C.DIARIA, C.DIAGNOSTICO,
               C.DIASSOL, C.MATRICULA, C.TIPOATEND1, C.AUTORIZA, C.PLANO, C.A_HORA, C.DAYHOSPITAL
          FROM CPS1 C
         WHERE C.CODIGOPLA BETWEEN :TIPODE AND :TIPOATE
           AND (C.DATASAIDA IS NULL OR C.DATASAIDA >= :FIMDIA)
           AND C.A_DATAFAT + 0 < :FIMDIA
           AND C.A_SITUACAO IS DISTINCT FROM '7'
          INTO :CODIGOCPS, :CODIGOPAC, :LEITOCPS, :CODCONVENIO, :CODMEDICO, :DATA, :A_TIPO,
               :PRINCIPAL, :GRUPOSUS, :CORONAVIRUS, :A_CID, :PRORROGA, :DIARIA, :DIAGNOSTICO,
               :DIASSOL, :MATRICULA, :TIPOATEND1, :AUTORIZA, :CODPLANO, :HORA, :HOSPITALDIA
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
        BEGIN
            -- The days granted by the stay extensions; the attendance's own count without any.
            PRORROGADAS = NULL;
            SELECT SUM(P.DIARIAS) FROM PRORROGACAO P WHERE P.CODIGOCPS = :CODIGOCPS INTO :PRORROGADAS;
            IF (PRORROGADAS IS NOT NULL) THEN
                PRORROGA = PRORROGADAS;
            SUSPEND;
            IF (TRANSBORDOU = 0) THEN
            BEGIN
                IF (CHAR_LENGTH(:OCUPADOS) < 7980) THEN
                    OCUPADOS = :OCUPADOS || :CODLEITO || ',';
                ELSE
                    TRANSBORDOU = 1;
            END
        END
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
        A_CID = NULL;
        PRORROGA = NULL;
        DIARIA = NULL;
        DIAGNOSTICO = NULL;
        DIASSOL = NULL;
        MATRICULA = NULL;
        TIPOATEND1 = NULL;
        AUTORIZA = NULL;
        CODPLANO = NULL;
        HORA = NULL;
        HOSPITALDIA = NULL;
        -- A bed is free when no attendance of the kinds holds it: neither by a move in
        -- effect into it, nor by its own bed without any move in effect. Told by the list
        -- of occupied beds; past its size, looked up from the bed (moves and attendances by
        -- bed), so the cost follows the bed's own history.
        FOR SELECT L.LEITO, L.A_NOME, L.A_GRUPO
              FROM LEITOS L
             WHERE L.A_ATIVO IS DISTINCT FROM 'N'
             ORDER BY L.LEITO
              INTO :CODLEITO, :LEITO, :A_ALA
        DO
        BEGIN
            IF (TRANSBORDOU = 0) THEN
            BEGIN
                IF (POSITION(',' || :CODLEITO || ',' IN :OCUPADOS) = 0) THEN
                    SUSPEND;
            END
            ELSE IF (NOT EXISTS (
                    SELECT 1
                      FROM INTER4 I
                      JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOINT)
                     WHERE I.LEITO = :CODLEITO
                       AND CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO
                       AND C.CODIGOPLA BETWEEN :TIPODE AND :TIPOATE
                       AND C.A_DATAFAT + 0 < :FIMDIA
                       AND (C.DATASAIDA IS NULL OR C.DATASAIDA >= :FIMDIA)
                       AND C.A_SITUACAO IS DISTINCT FROM '7'
                       AND NOT EXISTS (
                           SELECT 1
                             FROM INTER4 N
                            WHERE N.CODIGOINT = I.CODIGOINT AND N.LEITO IS NOT NULL AND N.LEITO <> 0
                              AND CAST(N.DATA AS DATE) + CAST(COALESCE(N.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO
                              AND (CAST(N.DATA AS DATE) + CAST(COALESCE(N.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME)
                                       > CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME)
                                   OR (CAST(N.DATA AS DATE) + CAST(COALESCE(N.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME)
                                       = CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME)
                                       AND N.INTER4NO > I.INTER4NO))))
               AND NOT EXISTS (
                    SELECT 1
                      FROM CPS1 C
                     WHERE C.A_LEITO = :CODLEITO
                       AND C.CODIGOPLA BETWEEN :TIPODE AND :TIPOATE
                       AND C.A_DATAFAT + 0 < :FIMDIA
                       AND (C.DATASAIDA IS NULL OR C.DATASAIDA >= :FIMDIA)
                       AND C.A_SITUACAO IS DISTINCT FROM '7'
                       AND NOT EXISTS (
                           SELECT 1
                             FROM INTER4 N
                            WHERE N.CODIGOINT = C.CODIGOCPS AND N.LEITO IS NOT NULL AND N.LEITO <> 0
                              AND CAST(N.DATA AS DATE) + CAST(COALESCE(N.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) <= :MOMENTO))) THEN
                SUSPEND;
        END
    END
END^
SET TERM ; ^
