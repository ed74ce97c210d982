-- The pieces of three characters of each product's upper-cased name (TRECHOSPRODUTO),
-- kept with the product by PRODUTOS' triggers: the contains search of the product lookup
-- reads the few products that hold a piece of the typed text instead of every product.
CREATE TABLE PRODUTOSTRECHO (
    TRECHO VARCHAR(3) NOT NULL,
    PRODUTO INTEGER NOT NULL,
    CONSTRAINT PK_PRODUTOSTRECHO PRIMARY KEY (TRECHO, PRODUTO)
);

CREATE INDEX PRODUTOSTRECHO_PRODUTO ON PRODUTOSTRECHO (PRODUTO);

-- A catalogue that existed before this table: its products' pieces, once.
INSERT INTO PRODUTOSTRECHO (TRECHO, PRODUTO) SELECT TRECHO, NUMERO FROM TRECHOSPRODUTO(NULL);
