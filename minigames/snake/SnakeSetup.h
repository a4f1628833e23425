#pragma once
// Registers the Snake minigame: its component types and its manager among the root's.

/// Registers SnakeGameMgr's builder with the root and every Snake component type.
void RegisterMinigameSnake();
