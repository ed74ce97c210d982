-- What an attendance took from the stock and brought back, per product: TIPO "S" the
-- quantity of its exits, "D" that of its returns. With a cost-centre range only the exits
-- and returns of those cost centres count.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE COBRADO_DEVOLVIDO (
    CPS INTEGER,
    CCUSTO1 INTEGER = NULL,
    CCUSTO2 INTEGER = NULL)
RETURNS (
    PRODUTO INTEGER,
    TIPO VARCHAR(1),
    QTD INTEGER)
AS
BEGIN
    FOR SELECT I.CODIGOMM, 'S', CAST(SUM(COALESCE(I.QUANTIDADE, 0)) AS INTEGER)
        FROM SAIDA1 D
        INNER JOIN SAIDA2 I ON (I.CODSAIDA = D.CODSAIDA)
        WHERE D.CPS = :CPS
          AND (:CCUSTO1 IS NULL OR D.CCUSTO >= :CCUSTO1)
          AND (:CCUSTO2 IS NULL OR D.CCUSTO <= :CCUSTO2)
        GROUP BY I.CODIGOMM
        UNION ALL
        SELECT V.PRODUTO, 'D', CAST(SUM(COALESCE(V.QUANTIDADE, 0)) AS INTEGER)
        FROM DEV1 V
        WHERE V.CPS = :CPS
          AND (:CCUSTO1 IS NULL OR V.CCUSTO >= :CCUSTO1)
          AND (:CCUSTO2 IS NULL OR V.CCUSTO <= :CCUSTO2)
        GROUP BY V.PRODUTO
        INTO :PRODUTO, :TIPO, :QTD
    DO
        SUSPEND;
END^
SET TERM ; ^
