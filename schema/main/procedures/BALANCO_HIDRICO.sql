-- The fluid balance of an attendance, read by the patient control sheet's chart: for each
-- vital-signs entry of the nursing and medical evolutions, in date-time order, three rows:
-- "Entradas" (oral, intravenous, drugs, blood), "Saídas" (diuresis, gastric, every drain,
-- ventricular drain, vacuum dressing) and "Balanço" (inputs less outputs). An empty
-- measure counts as nothing. FLAG "1": the whole stay; "2": the last 12 hours.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE BALANCO_HIDRICO (
    CODIGOCPS INTEGER,
    FLAG VARCHAR(1))
RETURNS (
    DATAHORA TIMESTAMP,
    TIPO VARCHAR(100),
    VALOR DOUBLE PRECISION)
AS
DECLARE VARIABLE ENTRADAS DOUBLE PRECISION;
DECLARE VARIABLE SAIDAS DOUBLE PRECISION;
DECLARE VARIABLE DESDE TIMESTAMP;
BEGIN
    DESDE = NULL;
    IF (FLAG = '2') THEN
        DESDE = DATEADD(-12 HOUR TO CURRENT_TIMESTAMP);
    FOR SELECT E.DATAHORA,
               COALESCE(E.VO, 0) + COALESCE(E.IV, 0) + COALESCE(E.MED, 0) + COALESCE(E.SANGUE, 0),
               COALESCE(E.DIURESE, 0) + COALESCE(E.GI, 0)
               + COALESCE(E.DRENOTORAXD, 0) + COALESCE(E.DRENOTORAXE, 0)
               + COALESCE(E.DRENOBLAKED, 0) + COALESCE(E.DRENOBLAKEE, 0)
               + COALESCE(E.DRENOPENROSED, 0) + COALESCE(E.DRENOPENROSEE, 0)
               + COALESCE(E.DRENOTUBULARD, 0) + COALESCE(E.DRENOTUBULARE, 0)
               + COALESCE(E.DRENOPORTOVACD, 0) + COALESCE(E.DRENOPORTOVACE, 0)
               + COALESCE(E.DVE, 0) + COALESCE(E.VAC, 0)
          FROM EVOLUCAOENF E
         WHERE E.CODIGOCPS = :CODIGOCPS
           AND E.CONTEUDO = 'SINAIS VITAIS'
           AND E.DATAHORA IS NOT NULL
           AND (:DESDE IS NULL OR E.DATAHORA >= :DESDE)
         ORDER BY E.DATAHORA, E.EVOLUCAO
          INTO :DATAHORA, :ENTRADAS, :SAIDAS
    DO
    BEGIN
        TIPO = 'Entradas';
        VALOR = ENTRADAS;
        SUSPEND;
        TIPO = 'Saídas';
        VALOR = SAIDAS;
        SUSPEND;
        TIPO = 'Balanço';
        VALOR = ENTRADAS - SAIDAS;
        SUSPEND;
    END
END^
SET TERM ; ^
