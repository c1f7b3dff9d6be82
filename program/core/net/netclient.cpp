// Web-service client.
