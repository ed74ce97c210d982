-- The scheduled administrations of the medication lines (NOTAMED2) of the prescriptions
-- between two moments that the pharmacy has still to request: one row per line and
-- scheduled slot (OKk set), on the rule of the PRESCRICAO procedure. The slots are the
-- sheet's twelve two-hour columns from the prescription's start hour (HORAINICIO, else the
-- company's inicioprescricao, else 10) on the day its validity starts; DATAHORA is the
-- slot's moment and OK1 the slot's state. HORAS holds one bit per hour of the day (bit h:
-- hour h): a slot is listed when its hour's bit is set and the line's flag for that hour
-- (HD0 to HD23, set when the hour was requested) is still empty. Only the lines of an
-- attendance that exists are listed, each with its patient's name, its discharge, the name
-- of the user who suspended it and its kit's name. ALA and CCUSTO are the ward and cost
-- centre of the bed the attendance occupies now (LEITONOMOMENTO). An attendance's and a
-- kit's details are read once for the run of lines that share them: the schedule lists
-- many doses of each patient. The rows come in no order.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE ITENS_PRESCRICAO_FARMACIA (
    DATA1 TIMESTAMP,
    DATA2 TIMESTAMP,
    HORAS INTEGER)
RETURNS (
    INDICE INTEGER,
    TIPO VARCHAR(99),
    CODIGOCPS INTEGER,
    PRESCRICAO INTEGER,
    QUANTIDADE INTEGER,
    PACOTE INTEGER,
    DESCRICAO VARCHAR(300),
    DATAHORA TIMESTAMP,
    OBS VARCHAR(400),
    OK1 CHAR(1),
    SUSPENSO CHAR(1),
    SUSPENSO_USER INTEGER,
    SUSPENSO_DATA TIMESTAMP,
    INTERVALO SMALLINT,
    SENECESSARIO CHAR(1),
    NUMEROREF INTEGER,
    DATASAIDA TIMESTAMP,
    HORASAIDA TIMESTAMP,
    PACIENTE VARCHAR(56),
    PROFISSIONAL VARCHAR(100),
    NOMEKIT VARCHAR(60),
    ALA SMALLINT,
    CCUSTO INTEGER)
AS
    DECLARE VARIABLE PADRAO INTEGER;
    DECLARE VARIABLE TEXTO VARCHAR(200);
    DECLARE VARIABLE HORAINICIO INTEGER;
    DECLARE VARIABLE INICIO TIMESTAMP;
    DECLARE VARIABLE BASE TIMESTAMP;
    DECLARE VARIABLE K INTEGER;
    DECLARE VARIABLE MEDICAMENT VARCHAR(120);
    DECLARE VARIABLE POSOLOGIA VARCHAR(100);
    DECLARE VARIABLE VIA VARCHAR(20);
    DECLARE VARIABLE DILUENTE VARCHAR(150);
    DECLARE VARIABLE O1 CHAR(1);
    DECLARE VARIABLE O2 CHAR(1);
    DECLARE VARIABLE O3 CHAR(1);
    DECLARE VARIABLE O4 CHAR(1);
    DECLARE VARIABLE O5 CHAR(1);
    DECLARE VARIABLE O6 CHAR(1);
    DECLARE VARIABLE O7 CHAR(1);
    DECLARE VARIABLE O8 CHAR(1);
    DECLARE VARIABLE O9 CHAR(1);
    DECLARE VARIABLE O10 CHAR(1);
    DECLARE VARIABLE O11 CHAR(1);
    DECLARE VARIABLE O12 CHAR(1);
    DECLARE VARIABLE LEITOLIDO INTEGER;
    DECLARE VARIABLE POSOLOGIALIDA VARCHAR(100);
    DECLARE VARIABLE PARTE VARCHAR(200);
    DECLARE VARIABLE J INTEGER;
    DECLARE VARIABLE KFIM INTEGER;
    DECLARE VARIABLE HORA INTEGER;
    DECLARE VARIABLE ATENDIMENTO INTEGER;
    DECLARE VARIABLE KITLIDO INTEGER;
    DECLARE VARIABLE USUARIOLIDO INTEGER;
    DECLARE VARIABLE NOMEUSUARIO VARCHAR(100);
    DECLARE VARIABLE HD0 SMALLINT;
    DECLARE VARIABLE HD1 SMALLINT;
    DECLARE VARIABLE HD2 SMALLINT;
    DECLARE VARIABLE HD3 SMALLINT;
    DECLARE VARIABLE HD4 SMALLINT;
    DECLARE VARIABLE HD5 SMALLINT;
    DECLARE VARIABLE HD6 SMALLINT;
    DECLARE VARIABLE HD7 SMALLINT;
    DECLARE VARIABLE HD8 SMALLINT;
    DECLARE VARIABLE HD9 SMALLINT;
    DECLARE VARIABLE HD10 SMALLINT;
    DECLARE VARIABLE HD11 SMALLINT;
    DECLARE VARIABLE HD12 SMALLINT;
    DECLARE VARIABLE HD13 SMALLINT;
    DECLARE VARIABLE HD14 SMALLINT;
    DECLARE VARIABLE HD15 SMALLINT;
    DECLARE VARIABLE HD16 SMALLINT;
    DECLARE VARIABLE HD17 SMALLINT;
    DECLARE VARIABLE HD18 SMALLINT;
    DECLARE VARIABLE HD19 SMALLINT;
    DECLARE VARIABLE HD20 SMALLINT;
    DECLARE VARIABLE HD21 SMALLINT;
    DECLARE VARIABLE HD22 SMALLINT;
    DECLARE VARIABLE HD23 SMALLINT;
    -- The n of "n/n h" ("8/8 h", "12/12 h"); null for any other text.
    DECLARE FUNCTION INTERVALO_HORAS (T VARCHAR(200)) RETURNS SMALLINT
    AS
        DECLARE VARIABLE P INTEGER;
        DECLARE VARIABLE N VARCHAR(3);
        DECLARE VARIABLE D VARCHAR(5);
    BEGIN
        T = TRIM(T);
        IF (T IS NULL OR NOT (T SIMILAR TO '[0-9]{1,3}/[0-9]{1,3} ?[hH]%')) THEN
            RETURN NULL;
        P = POSITION('/' IN T);
        N = SUBSTRING(T FROM 1 FOR P - 1);
        D = SUBSTRING(T FROM P + 1 FOR CHAR_LENGTH(N) + 1);
        IF (D <> N || ' ' AND D <> N || 'h' AND D <> N || 'H') THEN
            RETURN NULL;
        RETURN CAST(N AS SMALLINT);
    END
BEGIN
    PADRAO = 10;
    TEXTO = NULL;
    SELECT FIRST 1 TRIM(VALOR) FROM EMPRESACONFIG
     WHERE UPPER(PARAMETRO) = 'INICIOPRESCRICAO' AND VALOR IS NOT NULL
      INTO :TEXTO;
    IF (TEXTO SIMILAR TO '[0-9]{1,2}') THEN
        PADRAO = CAST(TEXTO AS INTEGER);
    TIPO = 'Medicacao';
    -- A prescription's slots span the day after its start, and its validity may start the
    -- day after it was written: older ones cannot reach DATA1.
    FOR SELECT N.A_NOTAMED, N.CODIGOCPS, COALESCE(N.DATAHORAVALIDADEINI, N.DATAHORA), N.HORAINICIO,
               X.SEQUENCIA, COALESCE(NULLIF(X.QUANTIDADE, 0), 1), X.A_KITS, X.MEDICAMENT, X.POSOLOGIA, X.VIA,
               X.DILUENTE, X.OBS, X.SUSPENSO, X.SUSPENSO_USER, X.SUSPENSO_DATA, X.SENECESSARIO, X.NUMEROREF,
               X.OK1, X.OK2, X.OK3, X.OK4, X.OK5, X.OK6, X.OK7, X.OK8, X.OK9, X.OK10, X.OK11, X.OK12,
               X.HD0, X.HD1, X.HD2, X.HD3, X.HD4, X.HD5, X.HD6, X.HD7, X.HD8, X.HD9, X.HD10, X.HD11, X.HD12, X.HD13, X.HD14, X.HD15, X.HD16, X.HD17, X.HD18, X.HD19, X.HD20, X.HD21, X.HD22, X.HD23
          FROM NOTAMED N
          JOIN NOTAMED2 X ON (X.A_NOTAMED = N.A_NOTAMED)
         WHERE N.DATAHORA >= DATEADD(-3 DAY TO :DATA1) AND N.DATAHORA <= :DATA2
          INTO :PRESCRICAO, :CODIGOCPS, :INICIO, :HORAINICIO,
               :INDICE, :QUANTIDADE, :PACOTE, :MEDICAMENT, :POSOLOGIA, :VIA,
               :DILUENTE, :OBS, :SUSPENSO, :SUSPENSO_USER, :SUSPENSO_DATA, :SENECESSARIO, :NUMEROREF,
               :O1, :O2, :O3, :O4, :O5, :O6, :O7, :O8, :O9, :O10, :O11, :O12,
               :HD0, :HD1, :HD2, :HD3, :HD4, :HD5, :HD6, :HD7, :HD8, :HD9, :HD10, :HD11, :HD12, :HD13, :HD14, :HD15, :HD16, :HD17, :HD18, :HD19, :HD20, :HD21, :HD22, :HD23
    DO
    BEGIN
        IF (HORAINICIO IS NULL OR HORAINICIO < 0 OR HORAINICIO > 23) THEN
            HORAINICIO = PADRAO;
        BASE = DATEADD(HORAINICIO HOUR TO CAST(CAST(INICIO AS DATE) AS TIMESTAMP));
        -- A line whose twelve slots all fall outside the two moments lists nothing.
        IF (DATEADD(22 HOUR TO BASE) < :DATA1 OR BASE > :DATA2) THEN
            CONTINUE;
        -- A prescription's lines come together: its attendance is read when it changes.
        IF (CODIGOCPS IS DISTINCT FROM LEITOLIDO) THEN
        BEGIN
            ATENDIMENTO = NULL;
            DATASAIDA = NULL;
            HORASAIDA = NULL;
            PACIENTE = NULL;
            SELECT C.CODIGOCPS, C.DATASAIDA, C.HORASAIDA, CAST(SUBSTRING(P.A_NOME FROM 1 FOR 56) AS VARCHAR(56))
              FROM CPS1 C
              LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)
             WHERE C.CODIGOCPS = :CODIGOCPS
              INTO :ATENDIMENTO, :DATASAIDA, :HORASAIDA, :PACIENTE;
            ALA = NULL;
            CCUSTO = NULL;
            SELECT FIRST 1 COALESCE(B.A_ALA, L.A_GRUPO), L.CCUSTO
              FROM LEITONOMOMENTO(:CODIGOCPS, CURRENT_TIMESTAMP) B
              LEFT JOIN LEITOS L ON (L.LEITO = B.LEITO)
              INTO :ALA, :CCUSTO;
            LEITOLIDO = CODIGOCPS;
        END
        IF (ATENDIMENTO IS NULL) THEN
            CONTINUE;
        IF (PACOTE IS DISTINCT FROM KITLIDO) THEN
        BEGIN
            NOMEKIT = NULL;
            SELECT K.NOME FROM PACOTE1 K WHERE K.PACOTE = :PACOTE INTO :NOMEKIT;
            KITLIDO = PACOTE;
        END
        IF (SUSPENSO_USER IS NOT NULL AND SUSPENSO_USER IS DISTINCT FROM USUARIOLIDO) THEN
        BEGIN
            NOMEUSUARIO = NULL;
            SELECT U.A_NOME FROM USUARIOS U WHERE U.CODIGO = :SUSPENSO_USER INTO :NOMEUSUARIO;
            USUARIOLIDO = SUSPENSO_USER;
        END
        PROFISSIONAL = IIF(SUSPENSO_USER IS NULL, NULL, NOMEUSUARIO);
        -- The medicament, its quantity, posology, route and diluent, each trimmed, with ", "
        -- between those that have text: written out here, as a function call per part
        -- costs more than the rest of the line.
        DESCRICAO = NULLIF(TRIM(MEDICAMENT), '');
        J = 1;
        WHILE (J <= 4) DO
        BEGIN
            PARTE = NULLIF(TRIM(DECODE(J, 1, IIF(QUANTIDADE > 1, QUANTIDADE || ' und.', NULL), 2, POSOLOGIA, 3, VIA,
                                       4, DILUENTE)), '');
            IF (PARTE IS NOT NULL) THEN
                DESCRICAO = SUBSTRING(IIF(DESCRICAO IS NULL, PARTE, DESCRICAO || ', ' || PARTE) FROM 1 FOR 300);
            J = J + 1;
        END
        -- Most lines of a ward share a few posology texts.
        IF (POSOLOGIALIDA IS NULL OR POSOLOGIA IS DISTINCT FROM POSOLOGIALIDA) THEN
        BEGIN
            INTERVALO = INTERVALO_HORAS(POSOLOGIA);
            POSOLOGIALIDA = POSOLOGIA;
        END
        -- Only the slots near the two moments are looked at (each two hours from BASE); the
        -- exact bounds are checked on each.
        K = MAXVALUE(1, DATEDIFF(MINUTE FROM BASE TO :DATA1) / 120);
        KFIM = MINVALUE(12, DATEDIFF(MINUTE FROM BASE TO :DATA2) / 120 + 2);
        WHILE (K <= KFIM) DO
        BEGIN
            OK1 = NULLIF(TRIM(DECODE(K, 1, O1, 2, O2, 3, O3, 4, O4, 5, O5, 6, O6, 7, O7, 8, O8, 9, O9, 10, O10, 11, O11, 12, O12)), '');
            DATAHORA = DATEADD((2 * (K - 1)) HOUR TO BASE);
            IF (OK1 IS NOT NULL AND DATAHORA >= :DATA1 AND DATAHORA <= :DATA2) THEN
            BEGIN
                HORA = EXTRACT(HOUR FROM DATAHORA);
                IF (BIN_AND(:HORAS, BIN_SHL(1, HORA)) <> 0
                    AND COALESCE(DECODE(HORA, 0, HD0, 1, HD1, 2, HD2, 3, HD3, 4, HD4, 5, HD5, 6, HD6, 7, HD7, 8, HD8,
                                        9, HD9, 10, HD10, 11, HD11, 12, HD12, 13, HD13, 14, HD14, 15, HD15, 16, HD16,
                                        17, HD17, 18, HD18, 19, HD19, 20, HD20, 21, HD21, 22, HD22, 23, HD23), 0) = 0) THEN
                    SUSPEND;
            END
            K = K + 1;
        END
    END
END^
SET TERM ; ^
