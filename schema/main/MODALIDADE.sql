-- The modalities the physiotherapy sessions book are the resources of the registry.
CREATE VIEW MODALIDADE (INDICE, NOME, LIMITE) AS
SELECT INDICE, NOME, LIMITE
FROM APARELHOFISIO;
