La casa blanca es muy grande.
