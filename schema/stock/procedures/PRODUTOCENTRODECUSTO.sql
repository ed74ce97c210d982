-- The balance of a product in a cost centre: the balances of the stock rooms that belong to
-- it (ESTOQUE.CCUSTO), summed and cut to a whole number. Null when no room of the cost
-- centre has a row of the product.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PRODUTOCENTRODECUSTO (
    PRODUTO INTEGER,
    CCUSTO INTEGER)
RETURNS (
    SALDO INTEGER)
AS
BEGIN
    SELECT CAST(TRUNC(SUM(P.SALDO)) AS INTEGER)
    FROM PRODSTOK P
    INNER JOIN ESTOQUE E ON (E.ESTOQUE = P.STOK)
    WHERE P.PRODUTO = :PRODUTO AND E.CCUSTO = :CCUSTO
    INTO :SALDO;
    SUSPEND;
END^
SET TERM ; ^
